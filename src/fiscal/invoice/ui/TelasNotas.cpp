/*
 * Builds the modal dialogs of the invoice flows with Qt widgets and hooks them into the rest of
 * the program. RegistrarTelasNotas is the entry point: it stores three of the dialogs as callbacks
 * in Nfce::TMDNFe::Ganchos and adds two main menu buttons, one opening the fiscal menu and one the
 * pending documents. Each dialog lives on its function's stack and blocks in exec, which is why
 * the lambdas may capture locals by reference. Results go back through reference parameters, and a
 * dialog closed without confirmation leaves them untouched or empties them. The fiscal menu
 * enables its buttons from the identity flags and settings, read when it opens.
 */
#include "fiscal/invoice/ui/TfrmMensRetoOper.h"

#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDConexao.h"
#include "fiscal/invoice/nota/AcessoVendaManual.h"
#include "fiscal/invoice/ui/TfrmCadJustificativa.h"
#include "fiscal/invoice/ui/TfrmConsNFCE.h"
#include "fiscal/invoice/ui/TelasNFe.h"
#include "kit/DialogoMendro.h"
#include "kit/MendroBtnMenu.h"
#include "kit/MenuPrincipal.h"
#include "kit/TMenuPadrao.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

#include <algorithm>

#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

// Shows the message in a read-only text box rather than a label, so a long text scrolls inside the
// dialog and can be selected. The widgets are children of the dialog's body and are destroyed with
// it when the function returns.
void TfrmMensRetoOper::ExibirForm(const QString &ps_Titulo, const QString &ps_Mensagem)
{
    DialogoMendro d(QStringLiteral("ATENÇÃO"));
    d.setObjectName(QStringLiteral("frmMensRetoOper"));
    auto *titulo = new QLabel(ps_Titulo, d.corpo());
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setWordWrap(true);
    d.layoutCorpo()->addWidget(titulo);
    auto *texto = new QPlainTextEdit(ps_Mensagem, d.corpo());
    texto->setObjectName(QStringLiteral("mmMensagem"));
    texto->setReadOnly(true);
    texto->setMinimumSize(560, 260);
    d.layoutCorpo()->addWidget(texto);
    auto *ok = new QPushButton(QStringLiteral("&OK"), d.corpo());
    ok->setObjectName(QStringLiteral("btnOK"));
    DialogoMendro::estiloBotaoPrincipal(ok);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    d.layoutCorpo()->addWidget(ok, 0, Qt::AlignRight);
    d.execSobreFundo();
}

namespace {

// The two full-screen lists of the invoice flows: the sale screens' frame (title bar with its
// clock, footer with the fiscal menu's button), the current row in yellow, and "page up"/"page
// down" buttons that move the current row by one page of the list.
const QString kLinhaAtualAmarela = QStringLiteral("QAbstractItemView { selection-background-color: yellow; selection-color: black; }");

// Has to run before the caller adds its own widgets: the layout keeps insertion order, so the
// title label lands above the list only if it goes in first.
void molduraListaNota(DialogoMendro &d)
{
    d.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = true, .relogioSegundos = 30});
    auto *titulo = new QLabel(d.titulo(), d.corpo());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    d.layoutCorpo()->addWidget(titulo);
}

// Adds both buttons to `botoes`; `linhas` rows make a page.
void botoesPagina(DialogoMendro &d, QHBoxLayout *botoes, QAbstractItemView *lista, int linhas)
{
    auto *acima = new QPushButton(QStringLiteral("▲"), d.corpo());
    acima->setObjectName(QStringLiteral("btnPaginaAcima"));
    auto *abaixo = new QPushButton(QStringLiteral("▼"), d.corpo());
    abaixo->setObjectName(QStringLiteral("btnPaginaAbaixo"));
    for (QPushButton *b : {acima, abaixo}) {
        // Without focus of their own, the buttons leave the keyboard on the list, so arrows and
        // Enter keep working there after a page click.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(80, 48);
        botoes->addWidget(b);
    }
    // Captures the list pointer and page size by value because the connections below outlive this
    // function. The empty check comes first because std::clamp needs its upper bound not to be
    // below the lower one, and rowCount() - 1 would be -1.
    const auto mover = [lista, linhas](int sentido) {
        QAbstractItemModel *m = lista->model();
        if (!m || m->rowCount() == 0)
            return;
        // With no current item row() is -1, which is taken as row 0.
        const int atual = std::max(0, lista->currentIndex().row());
        // With 30 rows, a page of 12 and row 20 current, down aims at 32 and stops at 29, while up
        // goes to 8. The move therefore ends on the first or last row instead of leaving the list.
        const int destino = std::clamp(atual + sentido * linhas, 0, m->rowCount() - 1);
        lista->setCurrentIndex(m->index(destino, 0));
        lista->scrollTo(m->index(destino, 0));
    };
    QObject::connect(acima, &QPushButton::clicked, &d, [mover] { mover(-1); });
    QObject::connect(abaixo, &QPushButton::clicked, &d, [mover] { mover(1); });
}

} // namespace

// Shows the notes for consultation only and returns nothing, so confirming and closing are the
// same to the caller.
void TfrmListaNFCE::ExibirForm(const QList<Nfce::NotaEnviada> &dstNFCE)
{
    // An empty list opens no dialog. The code below depends on this, since it calls first() on the
    // list and selects row 0.
    if (dstNFCE.isEmpty())
        return;
    DialogoMendro d(QStringLiteral("Listagem de NFC-E"));
    d.setObjectName(QStringLiteral("frmListaNFCE"));
    molduraListaNota(d);
    auto *faixa = new QLabel(QStringLiteral("Notas Fiscais ao Consumidor"), d.corpo());
    faixa->setAlignment(Qt::AlignCenter);
    // The first note alone decides the colour of the band: navy if it was sent, red if not. In a
    // mixed list the other rows have no say.
    faixa->setStyleSheet(QStringLiteral("color: white; font-weight: bold; padding: 6px; background: %1;")
                             .arg(dstNFCE.first().Enviou ? QStringLiteral("navy") : QStringLiteral("#b00000")));
    d.layoutCorpo()->addWidget(faixa);
    auto *grade = new QTableWidget(int(dstNFCE.size()), 6, d.corpo());
    grade->setObjectName(QStringLiteral("grdNotas"));
    // The headings, the order of the strings in t below and the fixed column 5 used for the
    // failure icon have to change together.
    grade->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("PDV"), QStringLiteral("Nº Nota"), QStringLiteral("Série"),
                                      QStringLiteral("Valor Total"), QStringLiteral("Erro")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setStyleSheet(kLinhaAtualAmarela);
    for (int r = 0; r < dstNFCE.size(); ++r) {
        const Nfce::NotaEnviada &n = dstNFCE.at(r);
        // The decimal point of the value is swapped for a comma, so 12.50 is shown as 12,50.
        const QStringList t = {n.DATA.toString(QStringLiteral("dd/MM/yyyy")), QString::number(n.PDV), QString::number(n.Numero),
                               QString::number(n.Serie), n.Valor.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')),
                               n.RetornoErro};
        // The table takes ownership of each item. Every cell gets one, even for an empty text, and
        // pintar relies on that when it dereferences the item in column 5.
        for (int c = 0; c < t.size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(t.at(c)));
    }
    grade->resizeColumnsToContents();
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setMinimumSize(640, 300);
    // Gives the page buttons and the yellow highlight a current row from the start.
    grade->selectRow(0);
    d.layoutCorpo()->addWidget(grade, 1);
    // "Informações" shows the failure icon of each row; a click on a failed row then tells why.
    bool bNotaInfo = false;
    // Repaints all rows on each call: a null QIcon removes the warning again when the information
    // mode is switched off, and rows that were sent never get one.
    auto pintar = [&] {
        for (int r = 0; r < dstNFCE.size(); ++r)
            grade->item(r, 5)->setIcon(bNotaInfo && !dstNFCE.at(r).Enviou ? d.style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
    };
    // The row number indexes dstNFCE directly, which holds because the grid is filled in list
    // order and sorting is not turned on. Clicks do nothing until the information mode is on.
    QObject::connect(grade, &QTableWidget::cellClicked, &d, [&](int r, int) {
        if (bNotaInfo && r >= 0 && r < dstNFCE.size() && !dstNFCE.at(r).Enviou)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("FALHA NA TRANSMISSÃO DA NFC-E \r") + dstNFCE.at(r).RetornoErro);
    });
    auto *info = new QPushButton(QStringLiteral("Informações"), d.corpo());
    info->setObjectName(QStringLiteral("btnInformacoes"));
    QObject::connect(info, &QPushButton::clicked, &d, [&] {
        // The button is a toggle and the mode starts off, so no icon is visible before the first
        // press.
        bNotaInfo = !bNotaInfo;
        pintar();
    });
    auto *ok = new QPushButton(QStringLiteral("Confirmar"), d.corpo());
    ok->setObjectName(QStringLiteral("btnConfirmar"));
    DialogoMendro::estiloBotaoPrincipal(ok);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    auto *botoes = new QHBoxLayout;
    botoesPagina(d, botoes, grade, 12);
    botoes->addStretch(1);
    botoes->addWidget(info);
    botoes->addWidget(ok);
    d.layoutCorpo()->addLayout(botoes);
    grade->setFocus();
    d.exec(); // the whole screen: no backdrop behind it
}

// Maps the justification type to the dialog title. The comparison is exact and case-sensitive, so
// "j" or an unknown type gets the last, general title.
QString TfrmJustificativaNFCE::Titulo(const QString &sTipo)
{
    if (sTipo == QLatin1String("J"))
        return QStringLiteral("JUSTIFICATIVA DE CONTINGÊNCIA PARA NFC-e");
    if (sTipo == QLatin1String("C"))
        return QStringLiteral("JUSTIFICATIVA DE CANCELAMENTO PARA NFC-e/S@T");
    if (sTipo == QLatin1String("D"))
        return QStringLiteral("JUSTIFICATIVA DE CANCELAMENTO PARA DOAÇÃO");
    if (sTipo == QLatin1String("V"))
        return QStringLiteral("JUSTIFICATIVA DE CANCELAMENTO PARA VENDA");
    return QStringLiteral("Justificativa de contingência para NFC-e / S@T");
}

// Lets the user pick one registered justification of the given type. iCodigoJust and sDescrJust
// are written only after a confirmed choice, so the caller must set them beforehand to values that
// mean "none chosen".
void TfrmJustificativaNFCE::ExibirForm(const QString &sTipo, int &iCodigoJust, QString &sDescrJust)
{
    TMDCore &md = ModuloAtual();
    QList<QPair<int, QString>> lista;
    // Clearing first means that a failed query leaves an empty list, not the rows of an earlier
    // load. The list is filled again after each visit to the registry.
    auto carregar = [&] {
        lista.clear();
        DataSetPtr ds;
        // Only the rows of the current store and of this type are read. The fields are fetched by
        // position, 0 for the code and 2 for the description, so the order of the SELECT columns
        // matters. There is no ORDER BY, so the display order is whatever the database returns.
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT JUS_CODIGO, JUS_TIPO, JUS_DESCRICAO FROM CADJUSTIFICATIVA WHERE LOJ_CODIGO = :L "
                                                    "AND JUS_TIPO = :T"),
                                     ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLOJ_CODIGO}, {"T", sTipo}})
            == TMDDatabase::rsOk)
            for (ds->First(); !ds->Eof(); ds->Next())
                lista << qMakePair(int(ds->Field(0).asInteger()), ds->Field(2).asString().trimmed());
    };
    carregar();
    DialogoMendro d(Titulo(sTipo));
    d.setObjectName(QStringLiteral("frmJustificativaNFCE"));
    molduraListaNota(d);
    auto *l = new QListWidget(d.corpo());
    l->setObjectName(QStringLiteral("lstJustificativas"));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setStyleSheet(kLinhaAtualAmarela);
    l->setMinimumSize(520, 300);
    d.layoutCorpo()->addWidget(l, 1);
    auto *incluir = new QPushButton(QStringLiteral("Incluir [F3]"), d.corpo());
    incluir->setObjectName(QStringLiteral("btnIncluir"));
    incluir->setShortcut(QKeySequence(Qt::Key_F3));
    auto *confirmar = new QPushButton(QStringLiteral("Confirmar [ENTER]"), d.corpo());
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    DialogoMendro::estiloBotaoPrincipal(confirmar);
    auto *botoes = new QHBoxLayout;
    botoesPagina(d, botoes, l, 8);
    botoes->addStretch(1);
    botoes->addWidget(incluir);
    botoes->addWidget(confirmar);
    d.layoutCorpo()->addLayout(botoes);
    // Adds the descriptions in the order of lista, so that a row number in the widget is also an
    // index into lista; the final choice depends on this. The row is selected again because
    // clear() drops the current one, and Confirmar is disabled while there is nothing to pick.
    auto mostrar = [&] {
        l->clear();
        for (const auto &j : lista)
            l->addItem(j.second);
        if (!lista.isEmpty())
            l->setCurrentRow(0);
        confirmar->setEnabled(!lista.isEmpty());
    };
    mostrar();
    // An empty list only warns. The dialog still opens afterwards, so that a justification can be
    // added with F3 and then chosen. Every type other than "J" gets the cancellation wording.
    if (lista.isEmpty())
        Untfuncoes::Mensagem(kAtencao, sTipo == QLatin1String("J")
                                           ? QStringLiteral("Não foram encontradas justificativas para o tipo contingência.")
                                           : QStringLiteral("Não foram encontradas justificativas para o tipo cancelamento."));
    // Shared by the button, the click and the Enter keys. Answering no leaves the dialog open with
    // the same row current.
    auto escolher = [&d] {
        if (Untfuncoes::Confirmar(QStringLiteral("Confirma Justificativa?")))
            d.accept();
    };
    QObject::connect(confirmar, &QPushButton::clicked, &d, escolher);
    // A click on a justification asks at once, as Enter in the list does.
    QObject::connect(l, &QListWidget::itemClicked, &d, escolher);
    // Qt treats Return and the keypad's Enter as different keys, so both are bound. WidgetShortcut
    // limits them to the moments when the list itself has the focus, leaving Enter to the other
    // widgets otherwise.
    for (const int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        new QShortcut(QKeySequence(tecla), l, escolher, Qt::WidgetShortcut);
    // The registry, and the list again with what was added there.
    QObject::connect(incluir, &QPushButton::clicked, &d, [&] {
        // The registry reports nothing back, so the list is read again whether or not something
        // was added. carregar must run before mostrar, which draws from lista, and the focus
        // returns to the list because the Enter shortcuts work only there.
        TfrmCadJustificativa::ExibirForm();
        carregar();
        mostrar();
        l->setFocus();
    });
    l->setFocus();
    // Closed without "Confirma Justificativa?": nothing was chosen.
    const bool escolhida = d.exec() == QDialog::Accepted;
    // The Enter shortcuts do not depend on the Confirmar button being enabled, so the dialog can
    // be accepted with an empty list. These checks keep at() within range and leave the outputs
    // unchanged in that case.
    if (escolhida && !lista.isEmpty() && l->currentRow() >= 0) {
        iCodigoJust = lista.at(l->currentRow()).first;
        sDescrJust = lista.at(l->currentRow()).second;
    }
}

// Collects a series, either a range or a list of loose numbers, and a justification. It returns
// true only when Nfce::ValidarFaixasInutilizacao has accepted the input and filled
// pfi_FaixNFCeInut; any other way of closing returns false with the items cleared.
bool TfrmInutNumeracaoNFCe::ExibirForm(Nfce::TFaixasNFCeInutilizar &pfi_FaixNFCeInut)
{
    DialogoMendro d(QStringLiteral("Inutilizar Numeração"));
    d.setObjectName(QStringLiteral("frmInutNumeracaoNFCe"));
    QWidget *pai = d.corpo();
    auto *edtSerie = new QLineEdit(pai);
    edtSerie->setObjectName(QStringLiteral("edtSerie"));
    edtSerie->setMaxLength(3);
    auto *linhaSerie = new QHBoxLayout;
    linhaSerie->addWidget(new QLabel(QStringLiteral("Série:"), pai));
    linhaSerie->addWidget(edtSerie);
    linhaSerie->addStretch(1);
    d.layoutCorpo()->addLayout(linhaSerie);
    auto *opcoes = new QGroupBox(QStringLiteral(" Selecione uma opção para Inutilização "), pai);
    auto *rbFaixa = new QRadioButton(QStringLiteral("Faixa"), opcoes);
    auto *rbAleatorios = new QRadioButton(QStringLiteral("Números aleatórios"), opcoes);
    auto *ho = new QHBoxLayout(opcoes);
    ho->addWidget(rbFaixa);
    ho->addWidget(rbAleatorios);
    d.layoutCorpo()->addWidget(opcoes);
    auto *gbFaixa = new QGroupBox(QStringLiteral(" Faixa "), pai);
    auto *edtInicial = new QLineEdit(gbFaixa);
    edtInicial->setObjectName(QStringLiteral("edtNumeroInicial"));
    edtInicial->setMaxLength(9);
    auto *edtFinal = new QLineEdit(gbFaixa);
    edtFinal->setObjectName(QStringLiteral("edtNumeroFinal"));
    edtFinal->setMaxLength(9);
    auto *hf = new QHBoxLayout(gbFaixa);
    hf->addWidget(new QLabel(QStringLiteral("Número Inicial"), gbFaixa));
    hf->addWidget(edtInicial);
    hf->addWidget(new QLabel(QStringLiteral("Número Final"), gbFaixa));
    hf->addWidget(edtFinal);
    d.layoutCorpo()->addWidget(gbFaixa);
    auto *gbAleatorios = new QGroupBox(QStringLiteral(" Números aleatórios "), pai);
    auto *mmNumeros = new QPlainTextEdit(gbAleatorios);
    mmNumeros->setObjectName(QStringLiteral("mmNumeros"));
    mmNumeros->setMaximumHeight(80);
    auto *va = new QVBoxLayout(gbAleatorios);
    va->addWidget(new QLabel(QStringLiteral("Atenção: Informar um número por linha"), gbAleatorios));
    va->addWidget(mmNumeros);
    d.layoutCorpo()->addWidget(gbAleatorios);
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Justificativa:"), pai));
    auto *mmJustificativa = new QPlainTextEdit(pai);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    mmJustificativa->setMaximumHeight(80);
    d.layoutCorpo()->addWidget(mmJustificativa);
    auto *status = new QLabel(QStringLiteral("Total de caracteres: 0      F12 - Menu Fiscal"), pai);
    d.layoutCorpo()->addWidget(status);
    // Keeps the text at 256 characters. setPlainText fires textChanged again, so this handler runs
    // nested once; on that run the length is already 256 and the recursion ends. Pasting 300
    // characters leaves the first 256 and a counter of 256.
    QObject::connect(mmJustificativa, &QPlainTextEdit::textChanged, &d, [=] {
        QString t = mmJustificativa->toPlainText();
        if (t.size() > 256) {
            t.truncate(256);
            mmJustificativa->setPlainText(t);
        }
        status->setText(QStringLiteral("Total de caracteres: %1      F12 - Menu Fiscal").arg(t.size()));
    });
    // Only the group of the chosen option accepts input. The other keeps its text, which is still
    // handed over on saving, so e.faixa is what tells the validation which one counts.
    auto opcao = [=] {
        gbFaixa->setEnabled(rbFaixa->isChecked());
        gbAleatorios->setEnabled(rbAleatorios->isChecked());
    };
    // One connection is enough: the two radio buttons share a parent and exclude each other, so
    // choosing either one toggles rbFaixa.
    QObject::connect(rbFaixa, &QRadioButton::toggled, &d, opcao);
    rbFaixa->setChecked(true);
    opcao();
    auto *salvar = new QPushButton(QStringLiteral("Salvar [F5]"), pai);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    DialogoMendro::estiloBotaoPrincipal(salvar);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar [F6]"), pai);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *hb = new QHBoxLayout;
    hb->addStretch(1);
    hb->addWidget(salvar);
    hb->addWidget(cancelar);
    d.layoutCorpo()->addLayout(hb);
    salvar->setShortcut(QKeySequence(Qt::Key_F5));
    cancelar->setShortcut(QKeySequence(Qt::Key_F6));
    QObject::connect(cancelar, &QPushButton::clicked, &d, &QDialog::reject);
    // Hands the raw text of all fields to the validation, with no parsing here. On failure the
    // dialog stays open with everything typed, so the user can correct it and save again.
    QObject::connect(salvar, &QPushButton::clicked, &d, [&] {
        Nfce::EntradaInutilizacao e;
        e.serie = edtSerie->text();
        e.faixa = rbFaixa->isChecked();
        e.inicial = edtInicial->text();
        e.final = edtFinal->text();
        // Empty lines are kept: "5", a blank line and "7" arrive as three entries, and an
        // untouched box arrives as a single empty string.
        e.aleatorios = mmNumeros->toPlainText().split(QLatin1Char('\n'));
        e.justificativa = mmJustificativa->toPlainText();
        QString aviso, campo;
        if (!Nfce::ValidarFaixasInutilizacao(ModuloAtual(), e, pfi_FaixNFCeInut, aviso, campo)) {
            Untfuncoes::Mensagem(kAtencao, aviso);
            // campo names the field to return to. Any name not listed here, an empty one included,
            // puts the focus on the initial number. The casts give the branches of the conditional
            // one common type.
            QWidget *foco = campo == QLatin1String("serie") ? static_cast<QWidget *>(edtSerie)
                            : campo == QLatin1String("final") ? static_cast<QWidget *>(edtFinal)
                            : campo == QLatin1String("justificativa") ? static_cast<QWidget *>(mmJustificativa)
                                                                      : static_cast<QWidget *>(edtInicial);
            foco->setFocus();
            return;
        }
        d.accept();
    });
    edtSerie->setFocus();
    if (d.execSobreFundo() == QDialog::Accepted)
        return true;
    // A save attempt that failed may have left items behind, so they are removed before the caller
    // sees the object again.
    pfi_FaixNFCeInut.LimparItens();
    return false;
}

namespace MenuNotaFiscal {
// Holds one shared object, created on the first call, so a hook stored through it anywhere is the
// one AbrirVendaManual finds.
Ganchos &Ganchos::instancia()
{
    static Ganchos g;
    return g;
}
} // namespace MenuNotaFiscal

namespace MenuNotaFiscal {
// Checks database, connection and permission in that order, then calls the abrirVendaManual hook.
// botao may be null; otherwise it has to stay alive until this returns, because it is enabled
// again at the end.
void AbrirVendaManual(TMDCore &md, QWidget *botao)
{
    // The manual sale works on the store's server: homologation mode leaves a local database first.
    // The main menu connects for its screens; opened without a connection, the button connects for
    // its own time and closes it again.
    if (MDConfigFiscal(md).gb_SISTHMLG && !MDConexao(md).AlterarDatabase(false))
        return;
    // Noted before connecting, so that only a connection opened here is closed at the end and one
    // already open for the caller stays open.
    const bool conectou = !MDDatabase(md).conectado();
    if (conectou && !MDConexao(md).ConectarBD())
        return; // the connection told why
    // Its destructor does the clean-up on every way out below, including a refused permission. The
    // early returns above come before fim exists and need none, as nothing has been connected or
    // disabled by then.
    struct Fim
    {
        TMDCore &md;
        QWidget *botao;
        bool desconectar;
        ~Fim()
        {
            if (desconectar)
                MDConexao(md).DesconectarBD();
            if (botao) {
                botao->setEnabled(true);
                botao->setFocus();
            }
        }
    } fim{md, botao, conectou};
    // Disabled only once fim exists, which guarantees that it is enabled again. Meanwhile a second
    // click cannot start another sale.
    if (botao)
        botao->setEnabled(false);
    if (!VendaManualPermitida(md))
        return;
    // With no hook stored, the user gets a message instead of a call to an empty function.
    const auto &abrir = Ganchos::instancia().abrirVendaManual;
    if (abrir)
        abrir();
    else
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A venda manual com nota fiscal ainda não está disponível."));
}
} // namespace MenuNotaFiscal

// Builds the menu afresh on each call, so changed settings and flags take effect the next time it
// is opened.
void TfrmMenuNotaFiscal::ExibirForm()
{
    TMDCore &md = ModuloAtual();
    TMDIdentity &id = MDIdentity(md);
    TMDSettings &cfg = MDSettings(md);
    const bool homologacao = MDConfigFiscal(md).gb_SISTHMLG;
    // Spaces and case are ignored, so " s " counts as yes; any other value, an empty one included,
    // counts as no.
    const bool emiteNfc = cfg.LerConfiguracao(QStringLiteral("CFG_EMITIRNFC")).trimmed().toUpper() == QLatin1String("S");
    const bool emiteNfe = cfg.LerConfiguracao(QStringLiteral("CFG_EMITIRNFE")).trimmed().toUpper() == QLatin1String("S");
    TMenuPadrao menu(QStringLiteral("NOTA FISCAL"));
    menu.setObjectName(QStringLiteral("frmMenuNotaFiscal"));
    // The consumer invoice button is left out only in homologation mode with CFG_EMITIRNFC off.
    // btNfc then stays null, hence the checks on it below. The numbering follows the buttons
    // actually added, so the next one becomes 1 instead of 2.
    const bool mostraNfc = !homologacao || emiteNfc;
    int n = 0;
    MendroBtnMenu *btNfc = nullptr;
    if (mostraNfc) {
        btNfc = menu.adicionarBotao(++n, homologacao ? QStringLiteral("Nota Fiscal Eletrônica ao Consumidor")
                                                     : QStringLiteral("Nota Fiscal Eletrônica ao Consumidor / S@T"),
                                    [&md] {
                                        // The three flags are saved, forced on or off for the
                                        // screen if homologation needs it, and written back after
                                        // ExecutarTela returns. With gb_NFCSAT true and
                                        // gb_PDVTrabNotaFiscCons false, for example, both are true
                                        // while the screen runs and go back to true and false
                                        // afterwards. i is a reference into the shared identity,
                                        // so other code sees the forced values in the meantime.
                                        TMDIdentity &i = MDIdentity(md);
                                        const bool nfc = i.gb_NFCSAT, pdv = i.gb_PDVTrabNotaFiscCons, balc = Untmd::gb_VendBalcFisc;
                                        if (MDConfigFiscal(md).gb_SISTHMLG && !(nfc && pdv)) {
                                            i.gb_NFCSAT = true;
                                            i.gb_PDVTrabNotaFiscCons = true;
                                            Untmd::gb_VendBalcFisc = false;
                                        }
                                        (void)Untfuncoes::ExecutarTela([] { TfrmConsNFCE::ExibirForm(false); });
                                        i.gb_NFCSAT = nfc;
                                        i.gb_PDVTrabNotaFiscCons = pdv;
                                        Untmd::gb_VendBalcFisc = balc;
                                    });
        btNfc->setObjectName(QStringLiteral("btnNFCe"));
    }
    MendroBtnMenu *btNfe = menu.adicionarBotao(++n, QStringLiteral("Nota Fiscal Eletrônica"), [&md] {
        // The cash state is checked at each click, not when the menu is built, since it can change
        // while the menu is open.
        if (!TMDCaixa(md).CaixaAberto()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O caixa não está aberto."));
            return;
        }
        (void)Untfuncoes::ExecutarTela([] { TfrmConsNFe::ExibirForm(QStringLiteral("V")); });
    });
    btNfe->setObjectName(QStringLiteral("btnNFe"));
    btNfe->setEnabled(emiteNfe);
    // Declared before the button is created and captured by reference, because the lambda is built
    // before adicionarBotao returns the pointer. A capture by value would keep the null. The
    // variable outlives menu.exec(), during which the lambda is called.
    MendroBtnMenu *btManual = nullptr;
    btManual = menu.adicionarBotao(++n, QStringLiteral("Nota Fiscal Manual"), [&md, &btManual] { MenuNotaFiscal::AbrirVendaManual(md, btManual); });
    btManual->setObjectName(QStringLiteral("btnManual"));
    // The consumer invoice and the manual one exclude each other here: both identity flags on
    // enables the first and disables the second. Otherwise the manual button also needs
    // bPDV_VDMANUAL, CFG_MANTELAESPECIFICA set to S and neither of the two self-service flags.
    if (id.gb_NFCSAT && id.gb_PDVTrabNotaFiscCons) {
        if (btNfc)
            btNfc->setEnabled(true);
        btManual->setEnabled(false);
    } else {
        if (btNfc)
            btNfc->setEnabled(false);
        btManual->setEnabled(id.bPDV_VDMANUAL
                             && cfg.LerConfiguracao(QStringLiteral("CFG_MANTELAESPECIFICA")).trimmed().toUpper() == QLatin1String("S")
                             && !id.bPDV_AUTOATENDIMENTOFECHATO && !id.bPDV_AUTOATENDIMENTOLANCTO);
    }
    // Has to come after the block above, which disables the button when the flags are off. In
    // homologation mode it is enabled anyway, and its click handler forces the flags for as long
    // as the screen runs.
    if (homologacao && emiteNfc && btNfc)
        btNfc->setEnabled(true);
    menu.setColunas(1);
    menu.setWindowState(Qt::WindowMaximized);
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}

namespace {

// Counts the sales whose own status and invoice status do not match. A closed database, a failed
// query and an empty result all give 0, which keeps the notice hidden instead of raising an error.
int documentosPendentes()
{
    TMDCore &md = ModuloAtual();
    // The main menu keeps the database closed between its screens: then there is nothing to tell.
    if (!MDDatabase(md).conectado())
        return 0;
    DataSetPtr ds;
    // Three pairs count as pending: sale C with invoice P, sale F, A or E with invoice O, and sale
    // F with invoice R. A sale A with invoice R is therefore not counted, nor is a sale without a
    // row in VENDANFE, because of the inner join. The result is inspected with IsEmpty only if the
    // query succeeded.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT COUNT(*) FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                                "N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :L AND "
                                                "((V.VEN_SITUACAO = 'C' AND N.VNE_STATUS = 'P') OR (V.VEN_SITUACAO IN ('F','A','E') AND "
                                                "N.VNE_STATUS = 'O') OR (V.VEN_SITUACAO = 'F' AND N.VNE_STATUS = 'R'))"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLOJ_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return 0;
    return int(ds->Field(0).asInteger());
}

} // namespace

// Must run before an invoice flow needs one of these dialogs. The lambdas stored here capture
// nothing, so they stay valid after this function returns.
void RegistrarTelasNotas()
{
    auto &g = Nfce::TMDNFe::Ganchos::instancia();
    g.escolherJustificativa = [](const QString &tipo, int &codigo, QString &texto) { TfrmJustificativaNFCE::ExibirForm(tipo, codigo, texto); };
    g.listarNotas = [](const QList<Nfce::NotaEnviada> &notas) { TfrmListaNFCE::ExibirForm(notas); };
    g.faixasInutilizar = [](Nfce::TFaixasNFCeInutilizar &faixas) { return TfrmInutNumeracaoNFCe::ExibirForm(faixas); };
    RegistrarTelasNFe();

    MenuPrincipal::Botao menu;
    menu.ordem = 145;
    menu.legenda = QStringLiteral("Nota Fiscal");
    menu.abrir = [] { TfrmMenuNotaFiscal::ExibirForm(); };
    MenuPrincipal::registrar(menu);

    // The notice of documents left pending: shown only while there are some; opens the console
    // on them alone.
    MenuPrincipal::Botao pendentes;
    pendentes.ordem = 146;
    pendentes.legenda = QStringLiteral("Documentos Fiscais Pendentes");
    // The order of the tests matters: ModuloAtual is used only once the module exists, and the
    // count query runs only if gb_NFCSAT is on.
    pendentes.visivel = [] {
        if (!ModuloExiste())
            return false;
        const TMDIdentity &id = MDIdentity(ModuloAtual());
        return id.gb_NFCSAT && documentosPendentes() > 0;
    };
    // Tells the menu that visivel goes to the database, which it does through documentosPendentes.
    pendentes.visivelLeBanco = true;
    pendentes.abrir = [] { TfrmConsNFCE::ExibirForm(true); };
    MenuPrincipal::registrar(pendentes);
}
