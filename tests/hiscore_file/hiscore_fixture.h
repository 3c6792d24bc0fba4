// A fresh working directory for each test of the table's file, and the bytes
// of the files it reads and writes.
#ifndef BLOKFALL_TESTS_HISCORE_FILE_HISCORE_FIXTURE_H
#define BLOKFALL_TESTS_HISCORE_FILE_HISCORE_FIXTURE_H

#include <gtest/gtest.h>

#include "tests/support/folders.h"

#include <memory>

class HiscoreFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void write_file(const Bytes &bytes, const char *name = "hiscores.txt");
    static Bytes read_file(const char *name = "hiscores.txt");
    // Names "A0a", "B1b", ... and counts 1000 * i + i, a layout every byte of
    // which is distinct enough to show a misplaced field.
    static Bytes numbered_file();
    // Memory filled with a marker so that untouched fields show.
    static void mark_table();

    fs::path dir_;

private:
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<InFolder> in_folder_;
};

#endif
