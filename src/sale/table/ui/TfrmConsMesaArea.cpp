/*
 * Lets the user find an open table by its area or number and returns the table's number, or 0 when
 * none is chosen. The tables are read once; both screens then filter that copy in memory, so a
 * table opened meanwhile does not appear. In each screen the lambdas share the filtered vector
 * visiveis: filtering rebuilds it and then redraws, and choosing indexes into it. The display must
 * therefore be refreshed whenever visiveis changes, or a row would stand for another table.
 */
#include "sale/table/ui/TfrmConsMesaArea.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/table/AreasMesa.h"
#include "kit/DialogoVenda.h"
#include "sale/model/TiposVenda.h"
#include "kit/PainelTeclado.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QFont fonteColunas()
{
    QFont f(QStringLiteral("Monospace"));
    // The hint lets Qt fall back to another fixed-pitch font where "Monospace" is not installed;
    // the columns line up by character count, so a proportional font would break them.
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

QString colunaArea(const QString &area)
{
    // A name is cut at 30 characters and padded to 32, so at least two spaces part it from the
    // number. A 7-letter area gets 25 spaces, and one of 40 letters loses its last 10. The heading
    // goes through the same function and so lines up with the rows.
    return area.left(30).leftJustified(32);
}

// The text as rich text, its part matching the search (at its start, or anywhere) in that colour.
QString destacar(const QString &texto, const QString &busca, bool inicio, const QString &cor)
{
    // Rich text collapses runs of spaces, which would undo the padding of colunaArea, so each
    // space becomes a non-breaking one.
    const auto escapar = [](const QString &t) { return t.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")); };
    // Position and length count characters of the plain text, so the text is cut first and each
    // piece escaped afterwards. Searching "vip" in "SALA VIP" anywhere gives 5 and colours "VIP";
    // at the start only it gives -1 and the text stays uncoloured. Only the first occurrence is
    // coloured.
    const int pos = busca.isEmpty() ? -1 : (inicio ? (texto.startsWith(busca, Qt::CaseInsensitive) ? 0 : -1)
                                                   : texto.indexOf(busca, 0, Qt::CaseInsensitive));
    if (pos < 0)
        return escapar(texto);
    return escapar(texto.left(pos)) + QStringLiteral("<span style=\"color:%1\">").arg(cor) + escapar(texto.mid(pos, busca.size()))
           + QStringLiteral("</span>") + escapar(texto.mid(pos + busca.size()));
}

constexpr int kPainelPagina = 7; // the touch lookup's panels on a page

// The sale screens' frame of both lookups: the whole screen, the table sale's title bar with its
// clock every 30 seconds, the footer; the caption above the body.
void moldura(DialogoVenda &d)
{
    d.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = tvMesa, .corpoInteiro = true, .relogioSegundos = 30});
    auto *titulo = new QLabel(d.titulo(), d.corpo());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    d.layoutCorpo()->addWidget(titulo);
}

// Declared ahead so that the public function can stand above the two screens it chooses between.
int exibirTeclado(const std::vector<AreasMesa::MesaArea> &lidas);
int exibirTouch(const std::vector<AreasMesa::MesaArea> &lidas);

} // namespace

int TfrmConsMesaArea::ExibirForm(bool Touch)
{
    // No value means the read failed, while an empty vector means it worked and found no tables;
    // only the second case needs a message here.
    const std::optional<std::vector<AreasMesa::MesaArea>> lidas = AreasMesa::MesasAbertas();
    if (!lidas)
        return 0; // told by the database layer
    if (lidas->empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há mesa aberta ou em estado de conferência."));
        return 0;
    }
    return Touch ? exibirTouch(*lidas) : exibirTeclado(*lidas);
}

namespace {

int exibirTeclado(const std::vector<AreasMesa::MesaArea> &lidas)
{
    DialogoVenda d(QStringLiteral("Consulta de Produto"));
    d.setObjectName(QStringLiteral("frmConsMesaArea"));
    moldura(d);
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Consulta de área"), d.corpo()));
    auto *modo = new QComboBox(d.corpo());
    modo->setObjectName(QStringLiteral("cbModo"));
    modo->addItems({QStringLiteral("INÍCIO DO TEXTO"), QStringLiteral("PARTE DO TEXTO")});
    d.layoutCorpo()->addWidget(modo);
    auto *edPesquisa = new QLineEdit(d.corpo());
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->setMaxLength(40);
    d.layoutCorpo()->addWidget(edPesquisa);
    // The list in two columns under their headings, "Área" and "Mesa".
    auto *cab = new QLabel(colunaArea(QStringLiteral("Área")) + QStringLiteral("Mesa"), d.corpo());
    cab->setObjectName(QStringLiteral("lblColunas"));
    cab->setFont(fonteColunas());
    cab->setStyleSheet(QStringLiteral("font-weight: bold; padding-left: 4px;"));
    d.layoutCorpo()->addWidget(cab);
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("lstMesas"));
    lista->setFont(fonteColunas());
    d.layoutCorpo()->addWidget(lista, 1);
    // Entry i belongs to list row i; pintar and escolher both depend on that.
    std::vector<AreasMesa::MesaArea> visiveis;
    // The part of each cell that matches the search is drawn in maroon, in yellow on the current
    // row (navy).
    auto pintar = [&](int linha, bool atual) {
        // Row -1 arrives here when the list loses its current row and at the first change, when no
        // previous row exists.
        if (linha < 0 || linha >= int(visiveis.size()))
            return;
        const AreasMesa::MesaArea &m = visiveis[size_t(linha)];
        // A row is repainted by giving it a new label; setItemWidget takes ownership of it and
        // deletes the one it replaces.
        auto *rotulo = new QLabel(lista);
        rotulo->setFont(fonteColunas());
        rotulo->setTextFormat(Qt::RichText);
        rotulo->setStyleSheet(atual ? QStringLiteral("background: navy; color: white; padding-left: 4px;")
                                    : QStringLiteral("padding-left: 4px;"));
        const QString cor = atual ? QStringLiteral("yellow") : QStringLiteral("maroon");
        const QString busca = edPesquisa->text().trimmed();
        rotulo->setText(destacar(colunaArea(m.VME_AREA), busca, modo->currentIndex() == 0, cor)
                        + destacar(QString::number(m.MES_CODIGO), busca, modo->currentIndex() == 0, cor));
        lista->setItemWidget(lista->item(linha), rotulo);
    };
    auto filtrar = [&] {
        // Set before the list is rebuilt, since the rows and their labels are made from it. The
        // labels need a second loop, after the items they are attached to exist.
        visiveis = AreasMesa::Filtrar(lidas, edPesquisa->text(), modo->currentIndex() == 0);
        lista->clear();
        for (const AreasMesa::MesaArea &m : visiveis)
            lista->addItem(colunaArea(m.VME_AREA) + QString::number(m.MES_CODIGO));
        for (int i = 0; i < int(visiveis.size()); ++i)
            pintar(i, i == 0);
        lista->setCurrentRow(visiveis.empty() ? -1 : 0);
    };
    // The signal brings only the new row, so the handler keeps the previous one itself: going from
    // row 0 to row 1 repaints 0 plain and 1 in navy.
    QObject::connect(lista, &QListWidget::currentRowChanged, lista, [&, anterior = -1](int linha) mutable {
        pintar(anterior, false);
        pintar(linha, true);
        anterior = linha;
    });
    QObject::connect(edPesquisa, &QLineEdit::textChanged, edPesquisa, [&](const QString &t) {
        // setText runs this handler again with the upper-case text, which then passes the test;
        // the outer call filters once more on the same text, with the same result.
        if (t != t.toUpper())
            edPesquisa->setText(t.toUpper());
        filtrar();
    });
    QObject::connect(modo, &QComboBox::currentIndexChanged, modo, [&](int) { filtrar(); });
    // Stays 0 unless escolher sets it, so closing the window returns 0 without a look at the
    // dialog's result.
    int escolhida = 0;
    auto escolher = [&] {
        const int linha = lista->currentRow();
        if (linha < 0 || linha >= int(visiveis.size()))
            return;
        escolhida = visiveis[size_t(linha)].MES_CODIGO;
        d.accept();
    };
    QObject::connect(lista, &QListWidget::itemActivated, lista, [&](QListWidgetItem *) { escolher(); });
    d.aoConfirmar = escolher;
    // The arrows move the list while the typing focus stays in the search field.
    d.aoTecla = [&](int key, const QString &) {
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        const int n = lista->count();
        // With no match the upper bound would be -1, below the lower one, which qBound does not
        // allow.
        if (n > 0)
            lista->setCurrentRow(qBound(0, lista->currentRow() + (key == Qt::Key_Down ? 1 : -1), n - 1));
        return true;
    };
    d.botao(QStringLiteral("&Fechar [ESC]"), [&d] { d.reject(); });
    // Fills the list for the empty search before the window shows; it reads the field, the mode
    // and the list, so it comes after all three are built.
    filtrar();
    edPesquisa->setFocus();
    d.execSobreFundo();
    return escolhida;
}

// The touch twin: the tables as panels, seven on a page, paged by their buttons; one touch on a
// panel chooses it. The search mode is one of two grouped buttons, the start of the text pressed
// when the screen opens; pressing either filters again.
int exibirTouch(const std::vector<AreasMesa::MesaArea> &lidas)
{
    DialogoVenda d(QStringLiteral("Consulta de Lançamento"));
    d.setObjectName(QStringLiteral("frmTouchConsMesaArea"));
    moldura(d);
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Consulta de área"), d.corpo()));
    auto *linhaBusca = new QHBoxLayout;
    auto *edPesquisa = new QLineEdit(d.corpo());
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->setMaxLength(40);
    linhaBusca->addWidget(edPesquisa, 1);
    auto *modos = new QButtonGroup(&d);
    modos->setExclusive(true);
    const QString nomesModo[] = {QStringLiteral("Início do Texto"), QStringLiteral("Parte do Texto")};
    const char *objetosModo[] = {"btnInicioTexto", "btnParteTexto"};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(nomesModo[i], d.corpo());
        b->setObjectName(QString::fromLatin1(objetosModo[i]));
        b->setCheckable(true);
        // Without focus of their own, the buttons leave the cursor in the search field when
        // pressed. The panels and the page buttons do the same.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(48);
        // The id is the mode: filtrar reads it back through checkedId, where 1 means anywhere in
        // the text and any other value the start.
        modos->addButton(b, i);
        linhaBusca->addWidget(b);
    }
    modos->button(0)->setChecked(true);
    d.layoutCorpo()->addLayout(linhaBusca);

    auto *grade = new QGridLayout;
    std::vector<QPushButton *> paineis;
    for (int i = 0; i < kPainelPagina; ++i) {
        auto *p = new QPushButton(d.corpo());
        p->setObjectName(QStringLiteral("pnlMesa%1").arg(i));
        p->setFocusPolicy(Qt::NoFocus);
        p->setMinimumSize(140, 90);
        p->setStyleSheet(QStringLiteral("QPushButton { font-size: 13pt; font-weight: bold; }"));
        // Four panels to a row: panel 5 lands in row 1, column 1. The seven fill two rows, beside
        // the page buttons in column 4.
        grade->addWidget(p, i / 4, i % 4);
        paineis.push_back(p);
    }
    auto *pgUp = new QPushButton(QStringLiteral("▲"), d.corpo());
    pgUp->setObjectName(QStringLiteral("btnPgUp"));
    auto *pgDown = new QPushButton(QStringLiteral("▼"), d.corpo());
    pgDown->setObjectName(QStringLiteral("btnPgDown"));
    for (QPushButton *b : {pgUp, pgDown}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(60);
        b->setMinimumHeight(90);
    }
    grade->addWidget(pgUp, 0, 4);
    grade->addWidget(pgDown, 1, 4);
    d.layoutCorpo()->addLayout(grade, 1);

    auto *teclas = new PainelTeclado(PainelTeclado::Tipo::Alfanumerico, d.corpo());
    teclas->setObjectName(QStringLiteral("pnlTeclado"));
    teclas->setAlvoPadrao(edPesquisa);
    d.layoutCorpo()->addWidget(teclas);

    std::vector<AreasMesa::MesaArea> visiveis;
    // Moves in steps of kPainelPagina and counts in visiveis, not in panels.
    int inicio = 0; // the first table of the page, the current one
    // The same seven buttons serve each page, and those past the end are hidden. With 16 tables
    // the pages start at 0, 7 and 14; the last shows two panels and disables the down button, as
    // 14 + 7 is not below 16.
    auto mostrar = [&] {
        for (int i = 0; i < kPainelPagina; ++i) {
            const int linha = inicio + i;
            QPushButton *p = paineis[size_t(i)];
            const bool tem = linha < int(visiveis.size());
            p->setVisible(tem);
            if (tem) {
                const AreasMesa::MesaArea &m = visiveis[size_t(linha)];
                p->setText(QStringLiteral("Mesa %1\n%2").arg(m.MES_CODIGO).arg(m.VME_AREA));
            }
        }
        pgUp->setEnabled(inicio > 0);
        pgDown->setEnabled(inicio + kPainelPagina < int(visiveis.size()));
    };
    auto filtrar = [&] {
        visiveis = AreasMesa::Filtrar(lidas, edPesquisa->text(), modos->checkedId() != 1);
        // Back to the first page, because the old start may lie beyond the end of a shorter
        // result.
        inicio = 0;
        mostrar();
    };
    QObject::connect(pgUp, &QPushButton::clicked, pgUp, [&] {
        // Never goes below the first table, even if the start were less than a page away.
        inicio = std::max(0, inicio - kPainelPagina);
        mostrar();
    });
    QObject::connect(pgDown, &QPushButton::clicked, pgDown, [&] {
        if (inicio + kPainelPagina < int(visiveis.size()))
            inicio += kPainelPagina;
        mostrar();
    });
    QObject::connect(edPesquisa, &QLineEdit::textChanged, edPesquisa, [&](const QString &t) {
        if (t != t.toUpper())
            edPesquisa->setText(t.toUpper());
        filtrar();
    });
    QObject::connect(modos, &QButtonGroup::idClicked, modos, [&](int) { filtrar(); });
    int escolhida = 0;
    // Takes a position in visiveis, not a panel number; callers add inicio themselves. The range
    // test also covers confirming with no match.
    auto escolher = [&](int linha) {
        if (linha < 0 || linha >= int(visiveis.size()))
            return;
        escolhida = visiveis[size_t(linha)].MES_CODIGO;
        d.accept();
    };
    // i is captured by value, as the loop variable is gone when the click comes, while inicio is
    // read by reference at that moment: panel 2 on the page starting at 7 chooses entry 9.
    for (int i = 0; i < kPainelPagina; ++i)
        QObject::connect(paineis[size_t(i)], &QPushButton::clicked, paineis[size_t(i)], [&, i] { escolher(inicio + i); });
    // No panel is highlighted, so confirming takes the first table of the page shown.
    d.aoConfirmar = [&] { escolher(inicio); };
    d.botao(QStringLiteral("Fechar"), [&d] { d.reject(); });
    filtrar();
    edPesquisa->setFocus();
    d.execSobreFundo();
    return escolhida;
}

} // namespace
