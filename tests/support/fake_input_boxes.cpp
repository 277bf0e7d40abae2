/*
 * Answers text prompts and folder dialogs from two separate queues, so a scripted text never
 * answers a folder dialog. Each request is noted before an answer is looked for, so cancelled
 * boxes are recorded too.
 */
#include "support/fake_input_boxes.h"

namespace tw::test {

std::optional<QString> FakeInputBoxes::ask(const QString &prompt, const QString &defaultText)
{
    asked_.append({prompt, defaultText});
    if (script_.empty())
        return std::nullopt;
    const Scripted answer = script_.front();
    script_.pop_front();
    if (!answer.ok)
        return std::nullopt;
    return answer.text;
}

std::optional<QString> FakeInputBoxes::chooseFolder(const QString &title, const QString &startFolder)
{
    folderDialogs << title + QLatin1Char('|') + startFolder;
    if (folders.empty())
        return std::nullopt;
    const std::optional<QString> answer = folders.front();
    folders.pop_front();
    return answer;
}

void FakeInputBoxes::script(std::initializer_list<std::optional<QString>> answers)
{
    // An empty string stays an OK with no text; only nullopt becomes Cancel, and the text stored
    // with it is never read.
    for (const std::optional<QString> &a : answers)
        script_.push_back({a.has_value(), a.value_or(QString())});
}

QStringList FakeInputBoxes::prompts() const
{
    QStringList result;
    for (const Asked &a : asked_)
        result.append(a.prompt);
    return result;
}

} // namespace tw::test
