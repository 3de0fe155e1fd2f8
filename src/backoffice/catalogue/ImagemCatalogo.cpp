/*
 * Checks and copies the pictures used on buttons, and translates button colours between stored
 * text, RGB number and the name shown to the user. Verificar and CopiarParaPasta are separate
 * steps: the copy checks nothing, so the caller must verify first. The Cores table serves both
 * CorParaTexto and NomeCor, while reading a stored colour is left to Untfuncoes::CorCadastro.
 */
#include "backoffice/catalogue/ImagemCatalogo.h"

#include "core/TMDIdentity.h"
#include "kit/TileVenda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace ImagemCatalogo {

namespace {

// Here red is the high byte, the reverse of the "$00BBGGRR" text. The shown names have accents and
// must be read as UTF-8.
struct CorPadrao { const char *nome; unsigned rgb; const char *exibido; };
// The standard colour names, their values (red, green, blue) and the names the user reads.
const CorPadrao Cores[] = {
    {"clBlack", 0x000000, "Preto"},          {"clMaroon", 0x800000, "Bordô"},
    {"clGreen", 0x008000, "Verde"},          {"clOlive", 0x808000, "Verde-oliva"},
    {"clNavy", 0x000080, "Azul-marinho"},    {"clPurple", 0x800080, "Roxo"},
    {"clTeal", 0x008080, "Azul-petróleo"},   {"clGray", 0x808080, "Cinza"},
    {"clSilver", 0xC0C0C0, "Prata"},         {"clRed", 0xFF0000, "Vermelho"},
    {"clLime", 0x00FF00, "Verde-limão"},     {"clYellow", 0xFFFF00, "Amarelo"},
    {"clBlue", 0x0000FF, "Azul"},            {"clFuchsia", 0xFF00FF, "Fúcsia"},
    {"clAqua", 0x00FFFF, "Ciano"},           {"clWhite", 0xFFFFFF, "Branco"},
};

} // namespace

// The size is tested before the image reader opens the file; a picture of exactly 2 MB passes.
QString Verificar(const QString &arquivo)
{
    const QFileInfo fi(arquivo);
    if (!fi.isFile())
        return QStringLiteral("Arquivo de imagem não encontrado.");
    if (fi.size() > TamanhoMaximo)
        return QStringLiteral("A imagem excede o tamanho máximo de 2 MB.");
    QImageReader leitor(arquivo);
    const QByteArray formato = leitor.format().toLower();
    static const QList<QByteArray> aceitos{"png", "jpeg", "jpg", "bmp", "gif"};
    if (!leitor.canRead() || !aceitos.contains(formato))
        return QStringLiteral("O arquivo escolhido não é uma imagem válida (PNG, JPEG, BMP ou GIF).");
    return QString();
}

// CopiarParaPasta joins the file name straight onto this result, so the trailing separator is
// required.
QString Pasta()
{
    QString p = MDIdentity->sPathImagem;
    if (p.isEmpty())
        p = QDir::currentPath() + QStringLiteral("/Imagem/");
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    QDir().mkpath(p);
    return p;
}

// Copying to a ".novo" file first leaves the current picture untouched if the copy fails. Both
// removals are needed because QFile's copy and rename do not overwrite an existing file.
bool CopiarParaPasta(const QString &arquivo, const QString &nome)
{
    const QString destino = Pasta() + nome;
    const QString temporario = destino + QStringLiteral(".novo");
    QFile::remove(temporario);
    if (!QFile::copy(arquivo, temporario))
        return false;
    QFile::remove(destino);
    return QFile::rename(temporario, destino);
}

QString CorParaTexto(unsigned rgb, bool definida)
{
    if (!definida)
        return QStringLiteral("clNone");
    for (const CorPadrao &c : Cores)
        if (c.rgb == rgb)
            return QString::fromLatin1(c.nome);
    // The bytes are swapped for the stored form: 0x123456 becomes "$00563412".
    const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return QStringLiteral("$00%1%2%3").arg(b, 2, 16, QLatin1Char('0')).arg(g, 2, 16, QLatin1Char('0'))
        .arg(r, 2, 16, QLatin1Char('0')).toUpper();
}

bool TextoParaCor(const QString &texto, unsigned &rgb)
{
    // One reading of the stored colour texts for the registrations and the sale screens' tiles.
    const QColor c = Untfuncoes::CorCadastro(texto);
    if (!c.isValid())
        return false;
    // QColor's value carries alpha in the top byte; the mask leaves the plain 0xRRGGBB number. On
    // failure rgb is not touched.
    rgb = c.rgb() & 0xFFFFFF;
    return true;
}

QString NomeCor(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Nenhuma");
    for (const CorPadrao &c : Cores)
        if (t.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(c.exibido);
    if (t.compare(QLatin1String("clHighlight"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Destaque do sistema");
    unsigned rgb = 0;
    // Text that is no readable colour is shown as it was stored, only trimmed.
    if (!TextoParaCor(t, rgb))
        return t;
    // Padding keeps leading zeros: blue 0x0000FF would otherwise show as "#FF".
    return QStringLiteral("Personalizada (#%1)").arg(QString::number(rgb, 16).rightJustified(6, QLatin1Char('0')).toUpper());
}

} // namespace ImagemCatalogo
