#include "kit/TextoExterno.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>

PaginaExterna::PaginaExterna(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant PaginaExterna::loadResource(int type, const QUrl &)
{
    // A value of the right kind, never an empty one: with nothing in hand the text engine would
    // read the address itself, as a local file.
    if (type == QTextDocument::ImageResource) {
        QImage vazia(1, 1, QImage::Format_ARGB32);
        vazia.fill(Qt::transparent);
        return vazia;
    }
    if (type == QTextDocument::StyleSheetResource)
        return QStringLiteral("");
    return QByteArray("");
}

void PaginaExterna::doSetSource(const QUrl &, QTextDocument::ResourceType) {}

namespace {

// Turns a label still on the automatic format to plain text when it is first polished, before it
// is shown or measured with its screen.
class RotulosTextoSimples : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Polish)
            if (auto *l = qobject_cast<QLabel *>(o); l && l->textFormat() == Qt::AutoText)
                l->setTextFormat(Qt::PlainText);
        return false;
    }
};

void instalarRotulosTextoSimples()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(new RotulosTextoSimples(app));
}

} // namespace

// Every application that carries the kit, the program's and the tests' alike.
Q_COREAPP_STARTUP_FUNCTION(instalarRotulosTextoSimples)
