/*
 * Opens a file chooser without blocking and turns its end into one Result: a chosen file goes
 * through readPictureFile(), a rejected dialog gives Cancelled. capture() answers before it
 * returns.
 */
#include "platform/DesktopPhotoPicker.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>
#include <memory>

void DesktopPhotoPicker::pick(Done done)
{
    auto *dialog = new QFileDialog(QApplication::activeWindow(), QStringLiteral("Chọn ảnh"),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                   QStringLiteral("Ảnh (*.png *.jpg *.jpeg)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog deletes itself once closed, and the connections below go with it, as it is their
    // sender and context.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // One ending, whichever signal comes first.
    auto finish = [done = std::make_shared<Done>(std::move(done)),
                   ended = std::make_shared<bool>(false)](const Result &result) {
        if (*ended)
            return;
        *ended = true;
        (*done)(result);
    };
    // Each connection holds its own copy of finish, but the copies share one flag through the
    // shared_ptr.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [finish](const QString &path) { finish(readPictureFile(path)); });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [finish] { finish({Status::Cancelled, {}}); });
    dialog->open();
}

void DesktopPhotoPicker::capture(const QString &, Done done)
{
    done({Status::Unsupported, {}});
}
