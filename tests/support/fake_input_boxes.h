#pragma once

#include "platform/input_boxes.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <initializer_list>

namespace tw::test {

// Records every prompt and answers from a script; nothing in the script means Cancel.
class FakeInputBoxes : public InputBoxes
{
public:
    struct Asked
    {
        QString prompt;
        QString defaultText;
    };

    std::optional<QString> ask(const QString &prompt, const QString &defaultText = {}) override;
    // The folder dialog: the next scripted folder, or nothing (Cancel) when none is left.
    std::optional<QString> chooseFolder(const QString &title, const QString &startFolder) override;
    std::deque<std::optional<QString>> folders;
    QStringList folderDialogs; // "title|start folder" of each dialog shown

    // Typed texts (OK) or std::nullopt (Cancel) for the next boxes, in order.
    void script(std::initializer_list<std::optional<QString>> answers);
    int unusedAnswers() const { return int(script_.size()); }

    const QList<Asked> &asked() const { return asked_; }
    QStringList prompts() const;

private:
    struct Scripted
    {
        bool ok;
        QString text;
    };
    std::deque<Scripted> script_;
    QList<Asked> asked_;
};

} // namespace tw::test
