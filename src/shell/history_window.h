#pragma once

// The history window: the valid history files on the left, the games of the
// chosen file in a grid on the right.

#include <QDialog>
#include <QListWidget>
#include <QTableWidget>
#include <filesystem>

namespace rovan::shell {

class TFHistory : public QDialog {
    Q_OBJECT

public:
    TFHistory(const std::filesystem::path& dataFolder, QWidget* parent = nullptr);

    QListWidget* FileList() const { return Files; }
    QTableWidget* Grid() const { return Rows; }
    // The file number each list entry stands for.
    int FileNumberAt(int row) const;

    // The choice between openings of one run; tests start from a fresh run.
    static void ForgetChoice();

private:
    void FillFiles();
    void ShowFile(int row);

    std::filesystem::path Folder;
    QListWidget* Files = nullptr;
    QTableWidget* Rows = nullptr;
    std::vector<int> Numbers;
};

}  // namespace rovan::shell
