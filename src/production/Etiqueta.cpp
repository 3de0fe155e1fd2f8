/*
 * Turns a department's items into the finished text of adhesive labels, using a marker template,
 * without touching printer or database. LerModeloEtiqueta locates the marker block and tells how
 * many product lines fit; InserirEtiquetas takes that number and lays the items out as flat rows;
 * MontarEtiquetas puts those rows into copies of the template. The rows link the last two steps: a
 * row's sequence number is its offset from the title line, so both must work from the same
 * accepted configuration. Widths are fixed here, mostly 22 characters per product line.
 */
#include "production/Etiqueta.h"

#include <QRegularExpression>

#include <algorithm>

namespace Producao {

namespace {

// "L<n>" not followed by another digit.
QRegularExpression marcaEtiqueta(int n)
{
    return QRegularExpression(QStringLiteral("L%1(?![0-9])").arg(n));
}

// The search is case-sensitive and accepts the marker anywhere in a line. The first hit wins, so
// template text above the block must not contain "L1" followed by a non-digit.
int linhaDaMarca(const QStringList &linhas, int n)
{
    const QRegularExpression re = marcaEtiqueta(n);
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains(re))
            return i;
    return -1;
}

// A quantity as the sale shows it: "2", "0,5".
QString qtdeEtiqueta(Currency q)
{
    return q.format(QStringLiteral("0.####"));
}

// Copies and text of an item on its own label.
void unidade(const ItemProducao &i, int &copias, QString &texto)
{
    if (i.fracionada) {
        copias = 1;
        texto = qtdeEtiqueta(i.qtde) + QLatin1Char(' ') + i.descricao.trimmed();
    } else {
        // Adds half a unit before truncating, so 2.5 gives 3 copies; 0.4 would give 0 and is
        // raised to 1, so that the item still prints.
        copias = std::max<qint64>(1, (i.qtde + Currency::fromRaw(Currency::Scale / 2)).truncated());
        texto = i.descricao.trimmed();
    }
}

// The rows of one label: the first product line is always kept, none beyond the last product line.
struct Rotulo
{
    // Filled by position at each use: output list, label number, copies, group size, product
    // lines. Two neighbouring integers swapped would still compile.
    QList<LinhaEtiqueta> &saida;
    int cod;
    int copias;
    int total;
    int linhasProd;
    int seq = 0;

    void titulo(const QString &texto) { saida.append({cod, 0, copias, texto.left(100), total}); }
    void linha(const QString &texto)
    {
        // Counts dropped lines too, but a row is stored only while it fits, so the last stored
        // sequence number tells MontarEtiquetas which markers remain unfilled.
        ++seq;
        if (seq == 1 || seq <= linhasProd)
            saida.append({cod, seq, copias, texto.left(100), total});
    }
    // Up to `largura` characters, and the next `largura` on a second line when longer.
    void duasLinhas(const QString &texto, int largura)
    {
        linha(texto.left(largura));
        if (texto.size() > largura)
            linha(texto.mid(largura, largura));
    }
    void observacoes(const ItemProducao &i)
    {
        if (!i.observacao.trimmed().isEmpty())
            linha((QLatin1Char('*') + i.observacao.trimmed()).left(21));
        for (const QString &o : i.observacoes)
            linha((QLatin1Char('*') + o.trimmed()).left(21));
    }
};

} // namespace

bool LerModeloEtiqueta(const QString &texto, tConfigEtiqueta &config)
{
    QString t = texto;
    t.remove(QLatin1Char('\r'));
    config = {};
    config.slEtiqueta = t.split(QLatin1Char('\n'));
    // A text ending in a line feed splits into an extra empty last element. It goes because
    // MontarEtiquetas ends every copy with its own CR LF.
    if (!config.slEtiqueta.isEmpty() && config.slEtiqueta.last().isEmpty())
        config.slEtiqueta.removeLast();
    // From here a false result leaves the configuration partly filled, with LineFirst at -1 when
    // L1 is missing, so the caller must test the result before using it.
    const int primeira = linhaDaMarca(config.slEtiqueta, 1);
    if (primeira < 0)
        return false;
    int n = 1;
    while (primeira + n < config.slEtiqueta.size() && config.slEtiqueta[primeira + n].contains(marcaEtiqueta(n + 1)))
        ++n;
    config.LineFirst = primeira;
    config.Lines = n;
    config.LinesProd = n - 2;
    return n >= 3;
}

QList<LinhaEtiqueta> InserirEtiquetas(const QList<ItemProducao> &entrada, const QString &titulo, int LinesProd,
                                      bool combinacaoInteira)
{
    // Cancelled items leave first, so one lying inside a group or between a main item and its
    // child does not break the adjacency tested below.
    QList<ItemProducao> itens;
    for (const ItemProducao &i : entrada)
        if (!i.cancelado)
            itens << i;
    QList<LinhaEtiqueta> saida;
    int cod = 0;
    for (int k = 0; k < itens.size();) {
        const ItemProducao &item = itens[k];
        // A group: the run of consecutive items with the same composition or combination number.
        const bool composicao = item.composto >= 1;
        // Composition takes precedence when an item has both numbers, and the run is then compared
        // by composition only.
        if (composicao || item.combinado >= 1) {
            int fim = k + 1;
            while (fim < itens.size() && (composicao ? itens[fim].composto == item.composto : itens[fim].combinado == item.combinado))
                ++fim;
            Rotulo r{saida, ++cod, 1, fim - k, LinesProd};
            r.titulo(titulo);
            for (int j = k; j < fim; ++j) {
                const ItemProducao &i = itens[j];
                // The composition's first item may take two lines; the others get a prefix of type
                // or operation plus "/ ". A two-letter prefix leaves exactly 18 characters for the
                // description; a longer one cuts its end.
                if (composicao && j == k)
                    r.duasLinhas(i.descricao.trimmed(), 22);
                else if (composicao)
                    r.linha(((i.COP_CODIGO < 1 ? i.compostoTipo : i.operacao.trimmed()) + QStringLiteral("/ ") + i.descricao.trimmed().left(18)).left(22));
                else if (combinacaoInteira)
                    r.linha(i.descricao.trimmed().left(22));
                else if (i.qtdCombinacao == 0)
                    r.linha((qtdeEtiqueta(i.qtde) + QLatin1Char(' ') + i.descricao.trimmed()).left(22));
                else
                    r.linha(QStringLiteral("1/%1 %2").arg(i.qtdCombinacao).arg(i.descricao.trimmed()).left(22));
            }
            for (int j = k; j < fim; ++j)
                r.observacoes(itens[j]);
            k = fim;
            continue;
        }
        const auto filho = [&item](const ItemProducao &i) { return i.voObrigatoria && i.numLanctoPrincipal == item.numLancto; };
        // Only the next kept item decides whether this is a main item, but its children are then
        // gathered from the whole remaining list, so unrelated items between them do not matter.
        if (k + 1 < itens.size() && filho(itens[k + 1])) {
            // A guided-sale main item with the children its mandatory steps launched.
            int copias = 1;
            QString texto;
            unidade(item, copias, texto);
            Rotulo r{saida, ++cod, copias, 0, LinesProd};
            r.titulo(titulo);
            r.linha(texto.left(22));
            QList<const ItemProducao *> filhos;
            for (int j = k + 1; j < itens.size(); ++j)
                if (filho(itens[j]))
                    filhos << &itens[j];
            for (const ItemProducao *f : filhos) {
                // The label repeats per unit of the main item, so the child's quantity is shared
                // out: 4 over 2 copies prints "2-" before the name, while 2 over 2 copies prints
                // the name alone.
                const Currency porUnidade = f->qtde / qint64(copias);
                const QString t = !f->fracionada && f->qtde <= Currency(copias)
                                      ? f->descricao.trimmed()
                                      : porUnidade.format(QStringLiteral("#####0.##")) + QLatin1Char('-') + f->descricao.trimmed();
                r.linha(QLatin1Char(' ') + t.left(21));
            }
            r.observacoes(item);
            for (const ItemProducao *f : filhos)
                r.observacoes(*f);
            ++k;
            continue;
        }
        if (item.voObrigatoria) {
            ++k; // printed with its main item
            continue;
        }
        int copias = 1;
        QString texto;
        unidade(item, copias, texto);
        Rotulo r{saida, ++cod, copias, 0, LinesProd};
        r.titulo(titulo);
        r.duasLinhas(texto, 22);
        const QString obs = item.observacao.trimmed();
        if (!obs.isEmpty())
            r.duasLinhas(QLatin1Char('*') + obs, 21);
        for (const QString &o : item.observacoes)
            r.linha((QLatin1Char('*') + o.trimmed()).left(21));
        ++k;
    }
    return saida;
}

QStringList MontarEtiquetas(const QList<LinhaEtiqueta> &linhas, const tConfigEtiqueta &config)
{
    // The labels in order, each with its rows.
    QList<QList<LinhaEtiqueta>> rotulos;
    for (const LinhaEtiqueta &l : linhas) {
        // Relies on a label's rows being adjacent with the title first, as Rotulo writes them.
        if (rotulos.isEmpty() || rotulos.last().first().etqCod != l.etqCod)
            rotulos.append(QList<LinhaEtiqueta>());
        rotulos.last() << l;
    }
    int total = 0;
    for (const auto &r : rotulos)
        total += std::max(0, r.first().etqQTD);
    // Index of the counter marker: LineFirst 3 with 5 marker lines gives 7.
    const int contador = config.LineFirst + config.Lines - 1;
    QStringList copias;
    int n = 1;
    for (int k = 0; k < rotulos.size(); ++k) {
        const QList<LinhaEtiqueta> &rotulo = rotulos[k];
        // Filling consumes the markers, so each label starts from a fresh template. Each row
        // replaces only its own marker on its own line, so a product text containing "L3" is not
        // taken for a marker.
        QStringList modelo = config.slEtiqueta;
        for (const LinhaEtiqueta &l : rotulo)
            modelo[config.LineFirst + l.etqSeq].replace(marcaEtiqueta(l.etqSeq + 1), l.etqLinha);
        const LinhaEtiqueta &ultima = rotulo.last();
        // Clears the product markers left without a row, which would otherwise print literally;
        // the counter's marker stays for the loop below.
        for (int seq = ultima.etqSeq + 1; seq <= config.Lines - 2; ++seq)
            modelo[config.LineFirst + seq].remove(marcaEtiqueta(seq + 1));
        // The number runs on across labels: one with 2 copies followed by one with 1 gives 1/3,
        // 2/3 and 3/3.
        for (int c = 0; c < rotulo.first().etqQTD; ++c, ++n) {
            QString texto = QStringLiteral("%1/%2").arg(n).arg(total);
            // Positive only for groups, since other labels carry a total of 0: 5 items with the
            // last row at 3 adds "(+ 2 linhas)".
            const int faltam = ultima.etqTotal - ultima.etqSeq;
            if (faltam > 0)
                texto += QStringLiteral("              (+ %1%2").arg(faltam).arg(faltam == 1 ? QStringLiteral(" linha)") : QStringLiteral(" linhas)"));
            if (k == rotulos.size() - 1)
                texto += QStringLiteral("\n\r");
            QStringList copia = modelo;
            copia[contador].replace(marcaEtiqueta(config.Lines), texto);
            copias << copia.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        }
    }
    return copias;
}

QString TituloEtiqueta(int tipoVenda, const QString &infAdicional, const QString &legenda, const QString &identificacao)
{
    if (tipoVenda == 1) {
        QString info = infAdicional;
        // Ignores case: legend "Mesa" turns "MESA Azul" into "Azul". If nothing remains, the
        // identification is returned uncut.
        if (!legenda.trimmed().isEmpty())
            info.remove(legenda.trimmed(), Qt::CaseInsensitive);
        info = info.trimmed();
        if (!info.isEmpty())
            return info.left(18);
    }
    return identificacao;
}

bool NomeModeloEtiquetaValido(const QString &nome)
{
    const QString n = nome.trimmed();
    // With both separators refused, only the whole names "." and ".." need their own test, and
    // "a..b" passes. The colon is refused because "C:x" names a drive on Windows without any
    // slash.
    return !n.isEmpty() && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) && n != QLatin1String(".")
           && n != QLatin1String("..") && !n.contains(QLatin1Char(':'));
}

} // namespace Producao
