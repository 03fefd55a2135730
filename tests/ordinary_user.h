#pragma once
// Permission checks as an ordinary user sees them, even in a test run as root
// (as CI runs): while a CActAsOrdinaryUser lives, a process started as root
// acts as the user "nobody", for the real and the effective user alike, and
// keeps root only as its saved user, to take it back at the end. For any other
// user it changes nothing.

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <vector>

namespace pictorun::testing {

class CActAsOrdinaryUser {
 public:
  CActAsOrdinaryUser() {
    if (::geteuid() != 0) return;
    changed_ = true;
    ::getresgid(&gids_[0], &gids_[1], &gids_[2]);
    groups_.resize(size_t(::getgroups(0, nullptr)));
    groups_.resize(size_t(::getgroups(int(groups_.size()), groups_.data())));
    ok_ = ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, gids_[2]) == 0 &&
          ::setresuid(kNobody, kNobody, 0) == 0;
  }
  ~CActAsOrdinaryUser() {
    if (!changed_) return;
    // The saved user is still root, so root may be taken back.
    (void)!::setresuid(0, 0, 0);
    (void)!::setresgid(gids_[0], gids_[1], gids_[2]);
    (void)!::setgroups(groups_.size(), groups_.data());
  }
  CActAsOrdinaryUser(const CActAsOrdinaryUser&) = delete;
  CActAsOrdinaryUser& operator=(const CActAsOrdinaryUser&) = delete;

  // False when root could not give up its rights: checks would then pass by accident.
  bool ok() const { return ok_; }

 private:
  static constexpr uid_t kNobody = 65534;
  bool changed_ = false;
  bool ok_ = true;
  gid_t gids_[3] = {};
  std::vector<gid_t> groups_;
};

}  // namespace pictorun::testing
