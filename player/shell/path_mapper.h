#pragma once
// Presents this machine's files to the project as Windows paths, and turns the
// project's Windows paths back into files of this machine. The file system
// root is drive Z:, the show's medium (or its folder) is the CD drive D:, and a
// per-user folder stands for the Windows drive C:. Every path is resolved
// component by component without regard to case. Project paths are in the
// project's code page (1252), host paths in UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace pictorun {

class CPathMapper {
 public:
  // `showFolder`: the folder holding the project or standalone player.
  // `windowsDrive`: the folder that stands for C: (created when first needed).
  CPathMapper(std::string showFolder, std::string windowsDrive);

  // The CD drive's root on this machine: the mount point of a CD or DVD
  // holding the show, else the show's folder.
  const std::string& CdRoot() const { return cdRoot_; }
  const std::string& WindowsDriveRoot() const { return windowsDrive_; }

  // An absolute host path in the form the project sees ("D:\menu.vld").
  std::string ToProjectPath(std::string_view hostPath) const;

  // The host file a project path names: drive paths ("D:\x", "z:/x"), host
  // paths ("/x"), and relative paths (to the current folder). Nothing for a
  // drive that stands for no folder or a network path.
  std::optional<std::string> ToHostPath(std::string_view projectPath) const;

  // A sandboxed run: from now on every path outside `folder` names no file,
  // however it is written (another drive, "..", a host path, the current folder).
  void ConfineTo(std::string folder);

  static constexpr char kCdDrive = 'D';
  static constexpr char kRootDrive = 'Z';
  static constexpr char kWindowsDrive = 'C';

 private:
  std::optional<std::string> DriveRoot(char letter) const;
  std::optional<std::string> Resolve(std::string_view projectPath) const;

  std::string showFolder_;
  std::string cdRoot_;
  std::string windowsDrive_;
  std::string confinement_;  // empty: the whole file system
};

// The mount point of an optical medium (iso9660 or udf) that holds `path`, if any.
std::optional<std::string> OpticalMountPointOf(const std::string& path);

}  // namespace pictorun
