// save.dat's verdicts and a failed write, told as results without a console:
// the game and the page each say them in their own way.
#include "persist/save_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/cp932_literal.h"
#include "platform/file_writer.h"
#include "testsupport/test_files.h"

namespace velkor {
namespace {

// A character the definition could have made.
TPlayer Defined() {
  TPlayer p{};
  p.Name.Assign("ユウ"_cp);
  p.BaseStats = {100, 20, 25, 5};
  p.CurStats = p.BaseStats;
  p.Talents = {1, 0, 1, 1};
  return p;
}

std::string Sealed(TPlayer p) {
  StoreChecksum(p);
  return ImageBytes(p);
}

TEST(SaveFile, EachFileHasItsVerdictAndARecordWhenOneWasRead) {
  const std::string sealed = Sealed(Defined());
  TPlayer changed = Defined();
  StoreChecksum(changed);
  changed.BaseStats[1] = 25;  // after sealing: the checksum is the old one's
  changed.CurStats = changed.BaseStats;
  const std::string wrongChecksum = ImageBytes(changed);
  struct Case {
    const char* what;
    std::string bytes;  // at save.dat; "/" makes a folder there
    bool exists;
    SaveVerdict verdict;
    bool recordRead;
  };
  const std::vector<Case> cases = {
      {"nothing", "", false, SaveVerdict::Missing, false},
      {"a sealed definition", sealed, true, SaveVerdict::Loads, true},
      {"one byte short", sealed.substr(0, sealed.size() - 1), true, SaveVerdict::Unreadable, false},
      {"a wrong checksum", wrongChecksum, true, SaveVerdict::BadContent, true},
      {"a folder", "/", true, SaveVerdict::Unreadable, false},
  };
  for (const Case& c : cases) {
    test::ScopedTempDir folder;
    test::ScopedWorkingDir inside(folder.Path());
    if (c.bytes == "/")
      ASSERT_TRUE(test::MakeFolder("save.dat"));
    else if (c.exists)
      test::WriteBytes("save.dat", c.bytes);
    TPlayer record{};
    record.Name.Assign("元"_cp);
    const TPlayer untouched = record;
    EXPECT_EQ(ReadSaveFile(record), c.verdict) << c.what;
    EXPECT_EQ(JudgeSaveFile(), c.verdict) << c.what;
    EXPECT_EQ(ImageBytes(record), c.recordRead ? c.bytes : ImageBytes(untouched)) << c.what;
  }
}

std::ptrdiff_t FailAtOnce(platform::FileHandle, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

TEST(SaveFile, FailedWriteIsReportedAndLeavesTheOldFile) {
  test::ScopedTempDir folder;
  test::ScopedWorkingDir inside(folder.Path());
  TPlayer first = Defined();
  ASSERT_TRUE(WriteSaveFile(first));
  const std::string old = test::ReadBytes("save.dat");
  TPlayer other = Defined();
  other.Name.Assign("別人"_cp);
  EXPECT_FALSE(WriteSaveFile(other, FailAtOnce));
  EXPECT_EQ(test::ReadBytes("save.dat"), old);
  EXPECT_EQ(test::FolderEntries("."), std::vector<std::string>{"save.dat"});
}

}  // namespace
}  // namespace velkor
