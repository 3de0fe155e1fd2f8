// Text from outside shown without letting it act: a label shows what it is given as text unless its
// screen asks for rich text, and a peer's page keeps its text and layout while nothing it names is
// loaded, whatever the address (a file, a bare path, the program's resources, a style sheet).
#include "kit/TextoExterno.h"

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// An image far larger than anything the tests' layouts hold: loaded, it shows in every size.
class ImagemGrande
{
public:
    ImagemGrande()
    {
        QImage i(600, 600, QImage::Format_RGB32);
        i.fill(Qt::red);
        caminho = pasta.filePath(QStringLiteral("grande.png"));
        pronta = i.save(caminho);
        QFile css(pasta.filePath(QStringLiteral("estilo.css")));
        pronta = pronta && css.open(QIODevice::WriteOnly) && css.write("p { margin-top: 900px; }") > 0;
        estilo = css.fileName();
    }
    QTemporaryDir pasta;
    QString caminho, estilo;
    bool pronta = false;
};

TEST(TextoExterno, ALabelShowsItsTextAsTextUnlessItsScreenAsksForRichText)
{
    ImagemGrande img;
    ASSERT_TRUE(img.pronta);
    const QString nome = QStringLiteral("<b>Maria</b> <img src=\"file://%1\">").arg(img.caminho);
    QWidget tela;
    auto *v = new QVBoxLayout(&tela);
    auto *antes = new QLabel(nome, &tela); // given its text before the screen shows
    auto *rico = new QLabel(&tela);
    rico->setTextFormat(Qt::RichText); // the screen's own markup
    rico->setText(QStringLiteral("<b>Total</b>"));
    v->addWidget(antes);
    v->addWidget(rico);
    tela.show();
    auto *depois = new QLabel(&tela); // made and given its text while the screen is up
    v->addWidget(depois);
    depois->show();
    depois->setText(nome);
    QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Atenção"), nome);
    caixa.show();

    for (QLabel *l : {antes, depois}) {
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
        EXPECT_EQ(l->text(), nome);
        EXPECT_LT(l->sizeHint().height(), 100) << "the image was read";
    }
    for (QLabel *l : caixa.findChildren<QLabel *>())
        EXPECT_NE(l->textFormat(), Qt::AutoText) << l->objectName().toStdString();
    EXPECT_EQ(rico->textFormat(), Qt::RichText);
    caixa.hide();
}

TEST(TextoExterno, APeersPageKeepsItsTextAndLoadsNothingItNames)
{
    ImagemGrande img;
    ASSERT_TRUE(img.pronta);
    const QString arquivo = QUrl::fromLocalFile(img.caminho).toString();
    const QStringList imagens{arquivo, img.caminho, QStringLiteral("qrc:/qt-project.org/styles/commonstyle/images/standardbutton-apply-128.png"),
                              QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-apply-128.png"),
                              QStringLiteral("http://127.0.0.1:9/grande.png")};
    QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><h1>Meta de vendas</h1>")
                       .arg(QUrl::fromLocalFile(img.estilo).toString());
    for (const QString &i : imagens)
        html += QStringLiteral("<img src=\"%1\">").arg(i);
    html += QStringLiteral("<table background=\"%1\"><tr><td style=\"background-image: url(%1)\">Realizado</td><td>R$ 1.000,00</td></tr></table>"
                           "<img src=\"%1\" width=\"40\" height=\"30\"><p>Fim</p></body></html>")
                .arg(arquivo);

    PaginaExterna pagina;
    pagina.resize(250, 240);
    pagina.setHtml(html);
    pagina.show();
    QTextDocument *doc = pagina.document();
    for (const char *texto : {"Meta de vendas", "Realizado", "R$ 1.000,00", "Fim"})
        EXPECT_TRUE(doc->toPlainText().contains(QString::fromUtf8(texto))) << texto;
    bool tabela = false;
    for (QTextFrame *f : doc->rootFrame()->childFrames())
        tabela = tabela || qobject_cast<QTextTable *>(f);
    EXPECT_TRUE(tabela);
    // Laid out without any of the images or the style sheet: a few lines and one box of its own size.
    doc->setTextWidth(250);
    EXPECT_LT(doc->size().height(), 400) << "an image or the style sheet was loaded";
    for (const QString &i : imagens) {
        const QVariant r = doc->resource(QTextDocument::ImageResource, QUrl(i));
        EXPECT_LE(r.value<QImage>().width(), 1) << i.toStdString();
    }
    EXPECT_TRUE(doc->resource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(img.estilo)).toString().isEmpty());
    // A link is never followed.
    pagina.setSource(QUrl::fromLocalFile(img.caminho));
    EXPECT_TRUE(doc->toPlainText().contains(QStringLiteral("Meta de vendas")));
}

} // namespace
