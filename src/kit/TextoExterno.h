#pragma once
// Text that came from outside (the database, a file, a peer) shown on a screen without letting it
// act on the program.
//
//  - Every label of the program shows plain text unless its screen asks for rich text
//    (setTextFormat(Qt::RichText), for markup of its own around values it escapes): a label left
//    on the automatic format would take a customer's name such as <img src="file:///dev/zero">
//    for an image and read that file. The kit sets this for the whole application when it starts.
//  - A page from a peer is shown in a PaginaExterna: its text and layout, and nothing it names is
//    loaded (no file, no network address, no resource of the program), nor a link followed.
#include <QTextBrowser>

class PaginaExterna : public QTextBrowser
{
    Q_OBJECT
public:
    explicit PaginaExterna(QWidget *parent = nullptr);

    // An image becomes a blank of one pixel (or of the size the page gives it), a style sheet an
    // empty one, anything else nothing at all.
    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;
};
