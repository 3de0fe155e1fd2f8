/*
 * Builds and runs the form that registers a store's sales terminals, a top panel and a set of tabs
 * over rows of CADPDV. The constructor binds controls to columns as a pair of functions, one
 * giving the value to save and one showing the value loaded, and the base form uses these pairs to
 * load and store. Loading or starting a record is followed by the Regras... methods, which enable,
 * lock and correct controls that depend on each other. Saving passes ValidarGravacao first, and an
 * event filter steers Enter, F2 and focus changes between fields. Printer, display and panel lists
 * belong to the chosen store and are rebuilt with it.
 */
#include "backoffice/config/ui/TfrmCadPDV.h"

#include "backoffice/config/pdv/RegrasPDV.h"
#include "backoffice/config/ui/TfrmPDVTipoVenda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/DataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/composition/ui/TfrmBuscarNivel.h"
#include "sale/composition/ui/TfrmSubProduto.h"
#include "kit/TfrmPesquisar.h"

#include <QMap>
#include <tuple>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The order is shared with RotulosTVS, with edtTVS and with the array handed to the sale-type
// dialog, so an entry can only be moved in all of them together. Positions 8 and 9 are the app
// columns, which the binding and ValidarGravacao address by number.
const char *const ColunasTVS[10] = {"PDV_TVSBALCAO",    "PDV_TVSDELIVERY",    "PDV_TVSMESA",    "PDV_TVSCARTAO",
                                    "PDV_TVSMANBALCAO", "PDV_TVSMANDELIVERY", "PDV_TVSMANMESA", "PDV_TVSMANCARTAO",
                                    "PDV_TVSAPPDELIVERY", "PDV_TVSAPPTAKEOUT"};
// The labels run parallel to ColunasTVS. They hold accented text, so they are read with fromUtf8,
// while the plain ASCII column names can go through QLatin1String.
const char *const RotulosTVS[10] = {"Venda Balcão", "Venda Delivery", "Venda Mesa", "Venda Cartão",
                                    "NF. Manual - Venda Balcão", "NF. Manual - Venda Delivery", "NF. Manual - Venda Mesa",
                                    "NF. Manual - Venda Cartão", "Zunt Food App - Venda Delivery", "Zunt Food App - Venda Take Out"};

bool configS(const QString &chave)
{
    return MDSettings->ConfiguracaoAtiva(chave);
}

QComboBox *combo(const QString &nome, const QStringList &itens)
{
    auto *c = new QComboBox;
    c->setObjectName(nome);
    c->addItems(itens);
    // Adding items to an empty combo makes Qt select the first one, so the selection is cleared
    // afterwards. Index -1 then means that nothing was chosen yet, which the validation tests for.
    c->setCurrentIndex(-1);
    return c;
}

// Two limits apply together: the validator accepts 0 to 9999999 and the length cuts that down, so
// with 2 digits the operator can type 0 to 99. Empty text can still be left in the field, and the
// code that reads it has to deal with that. The validator is a child of the field and is deleted
// with it.
QLineEdit *numero(const QString &nome, int digitos)
{
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    e->setMaxLength(digitos);
    e->setValidator(new QIntValidator(0, 9999999, e));
    return e;
}

// A combo whose items stand for letters ("N", "F", "R").
void ligarLetras(CadastroDispositivo *tela, const QString &coluna, QComboBox *c, const QString &letras, QChar padrao,
                 std::function<void(const QString &, std::function<SqlValue()>, std::function<void(const SqlValue &)>)> ligar)
{
    // The position of a letter in `letras` is the position of its item in the combo. With "NFR",
    // item 2 is saved as "R" and a loaded "R" selects item 2. Adding or moving an item therefore
    // means changing the letters in the same way.
    ligar(
        coluna,
        [c, letras, padrao] {
            // With no selection, or an item that has no letter, the default letter is saved, so
            // the column gets a letter in every case.
            const int i = c->currentIndex();
            return SqlValue(QString(i >= 0 && i < letras.size() ? letras[i] : padrao));
        },
        [c, letras](const SqlValue &v) {
            // NULL and blank text leave the combo with no selection. So does an unknown letter,
            // because indexOf then gives -1.
            const QString t = v.isNull() ? QString() : v.asString().trimmed().toUpper();
            c->setCurrentIndex(t.isEmpty() ? -1 : int(letras.indexOf(t[0])));
        });
    // The form itself is not needed here: the binding goes through `ligar`, whose capture already
    // carries it.
    Q_UNUSED(tela);
}

} // namespace

void TfrmCadPDV::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Exibir<TfrmCadPDV>(sFrmName, CampoControle);
}

// Creates a checkbox and binds it to its column in one step. An empty column skips the binding,
// for a box such as ckbAtivo whose NULL needs a rule of its own. A box made with a null parent
// gets one when its row is added to a tab's layout.
QCheckBox *TfrmCadPDV::marca(QWidget *pai, const QString &nome, const QString &texto, const QString &coluna)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    if (!coluna.isEmpty())
        ligar(coluna, c);
    return c;
}

// The build order matters. The search rows need edtFinalizador from the counter tab, the Enter
// path needs the controls of the tabs, and the captions are linked last because they are collected
// from finished rows. The printer, display and panel combos stay empty here and are filled by
// CarregarListasLoja.
TfrmCadPDV::TfrmCadPDV()
    : CadastroDispositivo(QStringLiteral("Cadastro de PDV"), QStringLiteral("CADPDV"), QStringLiteral("PDV_CODIGO"), 3)
{
    setObjectName(QStringLiteral("frmCadPdv"));
    edtDescricao = adicionarTexto(QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição"), 20);
    ligar(QStringLiteral("PDV_DESCRICAO"), edtDescricao, true);

    auto *topo = new QWidget;
    auto *g = new QGridLayout(topo);
    ckbAtivo = marca(topo, QStringLiteral("ckbAtivo"), QStringLiteral("Ativo"), {});
    // A terminal whose flag was never written (null) is active: shown checked, so that saving it
    // for another change does not deactivate it.
    ligarValor(
        QStringLiteral("PDV_ATIVO"), [this] { return SqlValue(ckbAtivo->isChecked() ? QStringLiteral("S") : QStringLiteral("N")); },
        [this](const SqlValue &v) { ckbAtivo->setChecked(v.isNull() || v.asString().trimmed().toUpper() == QLatin1String("S")); });
    ckbTerminalGarcom = marca(topo, QStringLiteral("ckbTerminalGarcom"), QStringLiteral("Terminal de Lançto de Garçom Venda Mesa"),
                              QStringLiteral("PDV_TERMINALGARCOM"));
    ckbTLGCartao = marca(topo, QStringLiteral("ckbTLGCartao"), QStringLiteral("Terminal de Lançto de Garçom Venda Cartão"),
                         QStringLiteral("PDV_TLGCARTAO"));
    ckbVdBalcao = marca(topo, QStringLiteral("ckbVdBalcao"), QStringLiteral("Venda Balcão"), QStringLiteral("PDV_VDBALCAO"));
    ckbVdDelivery = marca(topo, QStringLiteral("ckbVdDelivery"), QStringLiteral("Venda Delivery"), QStringLiteral("PDV_VDDELIVERY"));
    ckbVdMesa = marca(topo, QStringLiteral("ckbVdMesa"), QStringLiteral("Venda Mesa"), QStringLiteral("PDV_VDMESA"));
    ckbVdCartao = marca(topo, QStringLiteral("ckbVdCartao"), QStringLiteral("Venda Cartão"), QStringLiteral("PDV_VDCARTAO"));
    ckbVdManual = marca(topo, QStringLiteral("ckbVdManual"), QStringLiteral("NF. Manual"), QStringLiteral("PDV_VDMANUAL"));
    ckbVdCliente = marca(topo, QStringLiteral("ckbVdCliente"), QStringLiteral("Venda Cliente"), QStringLiteral("PDV_VDCLIENTE"));
    ckbEnviarTRP = marca(topo, QStringLiteral("ckbEnviarTRP"), QStringLiteral("Enviar para TRP"), QStringLiteral("PDV_ENVIARTRP"));
    ckbPausaImpressao = marca(topo, QStringLiteral("ckbPausaImpressao"), QStringLiteral("Pausa de impressão de produção"),
                              QStringLiteral("PDV_PAUSAIMPRESSAO"));
    ckbCallCenter = marca(topo, QStringLiteral("ckbCallCenter"), QStringLiteral("Import. Call-Center"), QStringLiteral("PDV_TRABCALLCENTER"));
    ckbDotz = marca(topo, QStringLiteral("ckbDotz"), QStringLiteral("Dotz - Ler cartão magnético"), QStringLiteral("PDV_DOTZMAGNETICO"));
    ckbPager = marca(topo, QStringLiteral("ckbPager"), QStringLiteral("Utiliza Pager"), QStringLiteral("PDV_PAGER"));
    ckbCValeFiscal = marca(topo, QStringLiteral("ckbCValeFiscal"), QStringLiteral("Emitir Contra-Vale na Impressora Fiscal"),
                           QStringLiteral("PDV_CVALEFISCAL"));
    cbxCValeTipo = combo(QStringLiteral("cbxCValeTipo"), {QStringLiteral("Cupom Não Fiscal Vinculado"), QStringLiteral("Relatório Gerencial")});
    // The item's position is what the column holds, so the order of the two items is part of the
    // stored data. No selection is saved as 0, and NULL is shown as the first item.
    ligarValor(
        QStringLiteral("PDV_CVALEFISCAL_TIPO"), [this] { return SqlValue(qMax(0, cbxCValeTipo->currentIndex())); },
        [this](const SqlValue &v) { cbxCValeTipo->setCurrentIndex(v.isNull() ? 0 : int(v.asInteger())); });
    cbxAberGaveta = combo(QStringLiteral("cbxAberGaveta"),
                          {QStringLiteral("Não Abrir"), QStringLiteral("Impressora Fiscal"), QStringLiteral("Impressora Não Fiscal")});
    // Wraps the member ligarValor in a function object, so that the free function ligarLetras can
    // bind a combo through this form.
    auto ligarFn = [this](const QString &c, std::function<SqlValue()> v, std::function<void(const SqlValue &)> m) {
        ligarValor(c, std::move(v), std::move(m));
    };
    // Items 0, 1 and 2 are stored as N, F and R. Item 2, the non-fiscal printer, is the one that
    // unlocks the printer combo in RegrasOpcoes and makes a printer mandatory in ValidarGravacao.
    ligarLetras(this, QStringLiteral("PDV_ABERGAVETA"), cbxAberGaveta, QStringLiteral("NFR"), QLatin1Char('N'), ligarFn);
    cbxImpressoraGaveta = combo(QStringLiteral("cbxImpressoraGaveta"), {});
    // The combo shows names while the column holds a code, and m_impressoras translates between
    // them by position. A stored code that is not in the list leaves the combo without a
    // selection.
    ligarValor(
        QStringLiteral("IMP_CODIGO"),
        [this] {
            // The chosen printer counts only while the drawer opens through a non-fiscal printer.
            // With m_impressoras holding "3" and "7", item 1 is saved as 7.
            const int i = cbxImpressoraGaveta->currentIndex();
            if (cbxAberGaveta->currentIndex() == 2 && i >= 0 && i < m_impressoras.size())
                return SqlValue(m_impressoras[i].toInt());
            // In the other cases the column still gets the printer that PrimeiraImpressora returns
            // for the store, or NULL when the result is not positive.
            const int primeira = RegrasPDV::PrimeiraImpressora(ModuloAtual(), loja());
            return primeira > 0 ? SqlValue(primeira) : SqlValue();
        },
        [this](const SqlValue &v) { cbxImpressoraGaveta->setCurrentIndex(v.isNull() ? -1 : int(m_impressoras.indexOf(v.asString().trimmed()))); });
    cbxPainel = combo(QStringLiteral("cbxPainel"), {});
    // The panel code travels as the item's data, not as its position, because the list holds just
    // the store's active panels and their codes may have gaps. The entry "0 - Nenhum" has data 0
    // and is saved as NULL.
    ligarValor(
        QStringLiteral("PNL_CODIGO"),
        [this] {
            const int c = cbxPainel->currentData().toInt();
            return c > 0 ? SqlValue(c) : SqlValue();
        },
        [this](const SqlValue &v) {
            // With the panel setting off, the list holds the entry for none alone, so a stored
            // panel is turned into 0 before it is looked up.
            const int c = v.isNull() || !configS(QStringLiteral("CFG_TRABPAINELSENHA")) ? 0 : int(v.asInteger());
            const int i = cbxPainel->findData(c);
            if (i >= 0)
                cbxPainel->setCurrentIndex(i);
        });
    // Three to a row, in the order of the screen.
    QCheckBox *const ordem[] = {ckbAtivo,    ckbTerminalGarcom, ckbTLGCartao,      ckbVdBalcao, ckbVdDelivery,
                                      ckbVdMesa,   ckbVdCartao,       ckbVdManual,       ckbVdCliente, ckbEnviarTRP,
                                      ckbPausaImpressao, ckbCallCenter, ckbDotz,         ckbPager,     ckbCValeFiscal};
    int lin = 0;
    // The running number gives the cell: the fifth box has number 4 and goes to row 1, column 1.
    for (QCheckBox *c : ordem) {
        g->addWidget(c, lin / 3, lin % 3);
        ++lin;
    }
    // After fifteen boxes the counter is 15, and 15 / 3 gives row 5, the first free one, for the
    // form below. The division rounds down, so this holds while the number of boxes is a multiple
    // of three: a sixteenth box would itself sit in row 5.
    lin = lin / 3;
    auto *fTopo = new QFormLayout;
    // Kept as a member because ligarRotulos and OcultarNaHomologacao look up the captions of these
    // rows later.
    m_formTopo = fTopo;
    fTopo->addRow(QStringLiteral("Tipo do Contra-Vale:"), cbxCValeTipo);
    fTopo->addRow(QStringLiteral("Abertura de Gaveta:"), cbxAberGaveta);
    fTopo->addRow(QStringLiteral("Impressora Abrir Gaveta:"), cbxImpressoraGaveta);
    fTopo->addRow(QStringLiteral("Painel de Senha:"), cbxPainel);
    g->addLayout(fTopo, lin, 0, 1, 3);
    adicionarCampo(QString(), QString(), topo);

    pgcAbas = new QTabWidget;
    pgcAbas->setObjectName(QStringLiteral("pgcAbas"));
    // Impressora Fiscal: the brand and the model are shown, not edited, and saved as they were.
    QFormLayout *f = novaAba(QStringLiteral("Impressora Fiscal"));
    lblMarcaEcf = new QLineEdit;
    lblMarcaEcf->setObjectName(QStringLiteral("lblMarcaEcf"));
    lblMarcaEcf->setReadOnly(true);
    f->addRow(QStringLiteral("Marca:"), lblMarcaEcf);
    lblModeloEcf = new QLineEdit;
    lblModeloEcf->setObjectName(QStringLiteral("lblModeloEcf"));
    lblModeloEcf->setReadOnly(true);
    f->addRow(QStringLiteral("Modelo:"), lblModeloEcf);
    // The value loaded is held in m_ecf and given back unchanged on saving, since the text field
    // holds a name and not the code. Brand and model come from two columns and the label needs
    // both, so each of the two loaders refreshes it and the result is right whichever comes last.
    ligarValor(QStringLiteral("PDV_ECF"), [this] { return m_ecf; }, [this](const SqlValue &v) {
        m_ecf = v;
        MostrarImpressoraFiscal();
    });
    ligarValor(QStringLiteral("ECF_MODELO"), [this] { return m_ecfModelo; }, [this](const SqlValue &v) {
        m_ecfModelo = v;
        MostrarImpressoraFiscal();
    });

    // NFC-e/S@T
    f = novaAba(QStringLiteral("NFC-e/S@T"));
    cbxTipoEmissao = combo(QStringLiteral("cbxTipoEmissao"), {QStringLiteral("NFC-e"), QStringLiteral("S@T"), QStringLiteral("NFC-e, contingência com S@T"),
                                                              QStringLiteral("S@T, contingência com NFC-e")});
    // The column holds the item's position, with NULL shown as the first item. The combo may be
    // disabled while it is loaded: the loader of PDV_NOTAFISCALCONSUMIDOR below decides that.
    ligarValor(
        QStringLiteral("PDV_TIPOEMISSAOQFX"), [this] { return SqlValue(qMax(0, cbxTipoEmissao->currentIndex())); },
        [this](const SqlValue &v) { cbxTipoEmissao->setCurrentIndex(v.isNull() ? 0 : int(v.asInteger())); });
    ckbConfEspecifica = marca(nullptr, QStringLiteral("ckbConfEspecifica"), QStringLiteral("Trabalhar com configuração específica para NFC-e/S@T"),
                              QStringLiteral("PDV_TRABCONFESPEC"));
    edtQfxEndereco = new QLineEdit;
    edtQfxEndereco->setObjectName(QStringLiteral("edtQfxEndereco"));
    edtQfxEndereco->setMaxLength(25);
    ligar(QStringLiteral("PDV_NFEQFXENDERECO"), edtQfxEndereco);
    edtQfxPorta = new QLineEdit;
    edtQfxPorta->setObjectName(QStringLiteral("edtQfxPorta"));
    edtQfxPorta->setMaxLength(4);
    ligar(QStringLiteral("PDV_NFEQFXPORTA"), edtQfxPorta);
    // whether the terminal issues NFC-e or S@T documents: shown, not written here; the emission
    // type is chosen only for one that does
    lblNFCe = new QLineEdit;
    lblNFCe->setObjectName(QStringLiteral("lblNFCe"));
    lblNFCe->setReadOnly(true);
    // The save function gives NULL, but ColunasGravadas takes this column out of the save, so the
    // NULL does not reach the row. The binding exists for its loading half, which shows the mark
    // and unlocks the emission type.
    ligarValor(QStringLiteral("PDV_NOTAFISCALCONSUMIDOR"), [] { return SqlValue(); }, [this](const SqlValue &v) {
        const bool emite = !v.isNull() && v.asString().trimmed().toUpper() == QLatin1String("S");
        lblNFCe->setText(emite ? QStringLiteral("Sim") : QStringLiteral("Não"));
        cbxTipoEmissao->setEnabled(emite);
    });
    f->addRow(QStringLiteral("Utiliza NFC-e / S@T:"), lblNFCe);
    f->addRow(QStringLiteral("Tipo de Emissão:"), cbxTipoEmissao);
    f->addRow(ckbConfEspecifica);
    f->addRow(QStringLiteral("Endereço:"), edtQfxEndereco);
    f->addRow(QStringLiteral("Porta:"), edtQfxPorta);

    // TEF
    f = novaAba(QStringLiteral("TEF"));
    ckbTEF = marca(nullptr, QStringLiteral("ckbTEF"), QStringLiteral("Utiliza TEF"), QStringLiteral("PDV_TEF"));
    ckbTEFPadrao = marca(nullptr, QStringLiteral("ckbTEFPadrao"), QStringLiteral("TEF Padrão (Redecard, Visanet e Amex)"), QStringLiteral("PDV_TEFPADRAO"));
    ckbTEFTecban = marca(nullptr, QStringLiteral("ckbTEFTecban"), QStringLiteral("TEF TecBan"), QStringLiteral("PDV_TEFTECBAN"));
    ckbTEFHipercard = marca(nullptr, QStringLiteral("ckbTEFHipercard"), QStringLiteral("TEF Hipercard"), QStringLiteral("PDV_TEFHIPERCARD"));
    edtPortaPinPad = new QLineEdit;
    edtPortaPinPad->setObjectName(QStringLiteral("edtPortaPinPad"));
    edtPortaPinPad->setMaxLength(6);
    ligar(QStringLiteral("PDV_TEFPORTAPINPAD"), edtPortaPinPad);
    for (QWidget *w : {static_cast<QWidget *>(ckbTEF), static_cast<QWidget *>(ckbTEFPadrao), static_cast<QWidget *>(ckbTEFTecban),
                       static_cast<QWidget *>(ckbTEFHipercard)})
        f->addRow(w);
    f->addRow(QStringLiteral("Porta PIN-PAD:"), edtPortaPinPad);

    // Display
    f = novaAba(QStringLiteral("Display"));
    ckbDisplay = marca(nullptr, QStringLiteral("ckbDisplay"), QStringLiteral("Utilizar display"), QStringLiteral("PDV_DISPLAY"));
    cbxDisProtocolo = combo(QStringLiteral("cbxDisProtocolo"), {});
    // The combo lists protocols while the column holds the display code found at the same position
    // in m_displays. With nothing chosen, 0 is saved, and ValidarGravacao refuses that state while
    // the display is in use.
    ligarValor(
        QStringLiteral("PDV_DISPROTOCOLO"),
        [this] {
            const int i = cbxDisProtocolo->currentIndex();
            return SqlValue(i >= 0 && i < m_displays.size() ? m_displays[i].toInt() : 0);
        },
        [this](const SqlValue &v) { cbxDisProtocolo->setCurrentIndex(v.isNull() ? -1 : int(m_displays.indexOf(v.asString().trimmed()))); });
    edtDisPorta = numero(QStringLiteral("edtDisPorta"), 2);
    // An empty port is saved as 1, whereas NULL is shown as empty. ValidarGravacao asks for a port
    // when the display is in use, so the 1 stands in only for a display that is switched off.
    ligarValor(
        QStringLiteral("PDV_DISPORTA"),
        [this] { return edtDisPorta->text().trimmed().isEmpty() ? SqlValue(1) : SqlValue(edtDisPorta->text().toInt()); },
        [this](const SqlValue &v) { edtDisPorta->setText(v.isNull() ? QString() : v.asString().trimmed()); });
    cbxDisVelocidade = combo(QStringLiteral("cbxDisVelocidade"), {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                                                                  QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                                                                  QStringLiteral("57600"), QStringLiteral("115200"), QStringLiteral("128000")});
    cbxDisParidade = combo(QStringLiteral("cbxDisParidade"), {QStringLiteral("Even"), QStringLiteral("Odd"), QStringLiteral("Nenhum"),
                                                              QStringLiteral("Mark"), QStringLiteral("Space")});
    cbxDisBitsDados = combo(QStringLiteral("cbxDisBitsDados"), {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                                                QStringLiteral("8")});
    cbxDisBitsParada = combo(QStringLiteral("cbxDisBitsParada"), {QStringLiteral("1"), QStringLiteral("2")});
    // Combos holding numbers: the text is the value, 0 when none is chosen.
    for (auto [coluna, c] : {std::pair{QStringLiteral("PDV_DISVELOCIDADE"), cbxDisVelocidade},
                             std::pair{QStringLiteral("PDV_DISBITSDADOS"), cbxDisBitsDados},
                             std::pair{QStringLiteral("PDV_DISBITSPARADA"), cbxDisBitsParada}}) {
        // A lambda cannot capture a structured binding before C++20, so the pointer is first
        // copied to a plain variable. The same copy is made in the other loops of this kind.
        QComboBox *cb = c;
        // Here the item's text is the value: "9600" is saved as the number 9600 and found again by
        // its text. A stored number that is not among the items shows no selection.
        ligarValor(
            coluna, [cb] { return SqlValue(cb->currentIndex() < 0 ? 0 : cb->currentText().toInt()); },
            [cb](const SqlValue &v) { cb->setCurrentIndex(v.isNull() ? -1 : cb->findText(v.asString().trimmed())); });
    }
    // Unlike the three combos above, parity is stored as a position, with Even as 0, Odd as 1 and
    // Nenhum as 2. Reordering the items would change what existing rows mean.
    ligarValor(
        QStringLiteral("PDV_DISPARIDADE"), [this] { return SqlValue(qMax(0, cbxDisParidade->currentIndex())); },
        [this](const SqlValue &v) { cbxDisParidade->setCurrentIndex(v.isNull() ? -1 : int(v.asInteger())); });
    f->addRow(ckbDisplay);
    f->addRow(QStringLiteral("Protocolo:"), cbxDisProtocolo);
    f->addRow(QStringLiteral("Porta (COM):"), edtDisPorta);
    f->addRow(QStringLiteral("Velocidade:"), cbxDisVelocidade);
    f->addRow(QStringLiteral("Paridade:"), cbxDisParidade);
    f->addRow(QStringLiteral("Bits de dados:"), cbxDisBitsDados);
    f->addRow(QStringLiteral("Bits de parada:"), cbxDisBitsParada);
    btnTestarDisplay = new QPushButton(QStringLiteral("Testar display [F9]"));
    btnTestarDisplay->setObjectName(QStringLiteral("btnTestarDisplay"));
    f->addRow(btnTestarDisplay);
    connect(btnTestarDisplay, &QPushButton::clicked, this, [this] { btnTestarDisplayClick(); });

    criarAbaMicroterminal();

    // Pager
    f = novaAba(QStringLiteral("Pager"));
    cbxPagerMensagem = combo(QStringLiteral("cbxPagerMensagem"), {QStringLiteral("Flash1Sec"), QStringLiteral("Flash30Sec"),
                                                                  QStringLiteral("Glow15Times"), QStringLiteral("Flash5Min")});
    // The message type is stored by position too, and both NULL and no selection count as the
    // first item.
    ligarValor(
        QStringLiteral("PDV_PAGERTIPOMENSAGEM"), [this] { return SqlValue(qMax(0, cbxPagerMensagem->currentIndex())); },
        [this](const SqlValue &v) { cbxPagerMensagem->setCurrentIndex(v.isNull() ? 0 : int(v.asInteger())); });
    edtPagerIP = new QLineEdit;
    edtPagerIP->setObjectName(QStringLiteral("edtPagerIP"));
    edtPagerIP->setMaxLength(30);
    ligar(QStringLiteral("PDV_PAGERIP"), edtPagerIP);
    edtPagerSystemID = new QLineEdit;
    edtPagerSystemID->setObjectName(QStringLiteral("edtPagerSystemID"));
    edtPagerSystemID->setMaxLength(2);
    ligar(QStringLiteral("PDV_PAGERSYSTEMID"), edtPagerSystemID);
    // This combo has one entry and is bound to no column: it is there to be seen, and nothing of
    // it is saved.
    QComboBox *equipamento = combo(QStringLiteral("cbxPagerEquipamento"), {QStringLiteral("TA-7470")});
    equipamento->setCurrentIndex(0);
    f->addRow(QStringLiteral("Equipamento:"), equipamento);
    f->addRow(QStringLiteral("Mensagem:"), cbxPagerMensagem);
    f->addRow(QStringLiteral("Número IP:"), edtPagerIP);
    f->addRow(QStringLiteral("System ID:"), edtPagerSystemID);

    // TouchScreen
    f = novaAba(QStringLiteral("TouchScreen"));
    ckbGarcomTouch = marca(nullptr, QStringLiteral("ckbGarcomTouch"), QStringLiteral("Terminal Garçom"), QStringLiteral("PDV_TERMINALGARCOMTOUCH"));
    ckbTouchLogin = marca(nullptr, QStringLiteral("ckbTouchLogin"), QStringLiteral("Login Acesso"), QStringLiteral("PDV_TOUCHLOGIN"));
    ckbTouchVdBalcao = marca(nullptr, QStringLiteral("ckbTouchVdBalcao"), QStringLiteral("Venda Balcão"), QStringLiteral("PDV_TOUCHVDBALCAO"));
    ckbTouchVdDelivery = marca(nullptr, QStringLiteral("ckbTouchVdDelivery"), QStringLiteral("Venda Delivery"), QStringLiteral("PDV_TOUCHVDDELIVERY"));
    ckbTouchVdMesa = marca(nullptr, QStringLiteral("ckbTouchVdMesa"), QStringLiteral("Venda Mesa"), QStringLiteral("PDV_TOUCHVDMESA"));
    ckbTouchVdCartao = marca(nullptr, QStringLiteral("ckbTouchVdCartao"), QStringLiteral("Venda Cartão"), QStringLiteral("PDV_TOUCHVDCARTAO"));
    ckbTouchVdManual = marca(nullptr, QStringLiteral("ckbTouchVdManual"), QStringLiteral("NF. Manual"), QStringLiteral("PDV_TOUCHVDMANUAL"));
    ckbTouchSangria = marca(nullptr, QStringLiteral("ckbTouchSangria"), QStringLiteral("Sangria"), QStringLiteral("PDV_TOUCHSANGRIA"));
    ckbTouchSuprimento = marca(nullptr, QStringLiteral("ckbTouchSuprimento"), QStringLiteral("Suprimento"), QStringLiteral("PDV_TOUCHSUPRIMENTO"));
    ckbTouchOperacional = marca(nullptr, QStringLiteral("ckbTouchOperacional"), QStringLiteral("Operacional"), QStringLiteral("PDV_TOUCHOPERACIONAL"));
    for (QCheckBox *c : {ckbGarcomTouch, ckbTouchLogin, ckbTouchVdBalcao, ckbTouchVdDelivery, ckbTouchVdMesa, ckbTouchVdCartao, ckbTouchVdManual,
                         ckbTouchSangria, ckbTouchSuprimento, ckbTouchOperacional})
        f->addRow(c);
    btnMarcarTodos = new QPushButton(QStringLiteral("Marcar todos"));
    btnMarcarTodos->setObjectName(QStringLiteral("btnMarcarTodos"));
    btnDesmarcarTodos = new QPushButton(QStringLiteral("Desmarcar todos"));
    btnDesmarcarTodos->setObjectName(QStringLiteral("btnDesmarcarTodos"));
    f->addRow(btnMarcarTodos, btnDesmarcarTodos);
    connect(btnMarcarTodos, &QPushButton::clicked, this, [this] { MarcarTodos(true); });
    connect(btnDesmarcarTodos, &QPushButton::clicked, this, [this] { MarcarTodos(false); });

    // Balança
    f = novaAba(QStringLiteral("Balança"));
    ckbBalanca = new QCheckBox(QStringLiteral("Utilizar Balança"));
    ckbBalanca->setObjectName(QStringLiteral("ckbBalanca"));
    ligarValor(
        QStringLiteral("PDV_BALANCA"), [this] { return SqlValue(ckbBalanca->isChecked() ? QStringLiteral("S") : QStringLiteral("N")); },
        [this](const SqlValue &v) {
            // NULL and blank both count as "uses a scale", so a row in which the flag was not
            // filled in shows the box checked. A new terminal starts the other way round,
            // unchecked, in NovoRegistro.
            const QString t = v.isNull() ? QString() : v.asString().trimmed().toUpper();
            ckbBalanca->setChecked(t.isEmpty() || t == QLatin1String("S"));
        });
    cbxMarcaBalanca = combo(QStringLiteral("cbxMarcaBalanca"), {QStringLiteral("Outras"), QStringLiteral("Urano")});
    cbxPesoBalanca = combo(QStringLiteral("cbxPesoBalanca"), {QStringLiteral("Peso Bruto"), QStringLiteral("Peso Líquido")});
    for (auto [coluna, c] : {std::pair{QStringLiteral("PDV_MARCABALANCA"), cbxMarcaBalanca}, std::pair{QStringLiteral("PDV_PESOBALANCA"), cbxPesoBalanca}}) {
        // Both columns store the position directly, without raising it to 0. No selection is thus
        // saved as -1 and comes back as no selection, which is the state RegrasOpcoes gives the
        // weight for the second brand.
        QComboBox *cb = c;
        ligarValor(
            coluna, [cb] { return SqlValue(cb->currentIndex()); },
            [cb](const SqlValue &v) { cb->setCurrentIndex(v.isNull() ? -1 : int(v.asInteger())); });
    }
    f->addRow(ckbBalanca);
    f->addRow(QStringLiteral("Marca:"), cbxMarcaBalanca);
    f->addRow(QStringLiteral("Peso:"), cbxPesoBalanca);
    btnTestarBalanca = new QPushButton(QStringLiteral("Testar balança [F9]"));
    btnTestarBalanca->setObjectName(QStringLiteral("btnTestarBalanca"));
    f->addRow(btnTestarBalanca);
    connect(btnTestarBalanca, &QPushButton::clicked, this, [this] { btnTestarBalancaClick(); });

    // Códigos Venda Site: the ten head-office sale-type codes, kept with the row.
    f = novaAba(QStringLiteral("Códigos Venda Site"));
    // The fields are read-only and hold the codes as plain numbers, "0" standing for no code. They
    // change through the dialog opened by "Alterar Códigos", through loading a record and through
    // NovoRegistro.
    for (int i = 0; i < 10; ++i) {
        QLineEdit *e = edtTVS[i] = new QLineEdit;
        e->setObjectName(QStringLiteral("edt") + QLatin1String(ColunasTVS[i]));
        e->setReadOnly(true);
        // The two app columns take NULL for no code, the eight before them take 0. A "0" in
        // edtTVS[8] is saved as NULL, while a "0" in edtTVS[3] is saved as 0.
        const bool anulavel = i >= 8;
        ligarValor(
            QLatin1String(ColunasTVS[i]),
            [e, anulavel] {
                const int c = e->text().toInt();
                return anulavel && c == 0 ? SqlValue() : SqlValue(c);
            },
            [e](const SqlValue &v) { e->setText(QString::number(v.isNull() ? 0 : int(v.asInteger()))); });
        f->addRow(QString::fromUtf8(RotulosTVS[i]) + QLatin1Char(':'), e);
    }
    btnAlterarCodigos = new QPushButton(QStringLiteral("Alterar Códigos"));
    btnAlterarCodigos->setObjectName(QStringLiteral("btnAlterarCodigos"));
    f->addRow(btnAlterarCodigos);
    connect(btnAlterarCodigos, &QPushButton::clicked, this, [this] { btnAlterarCodigosClick(); });

    // Venda Balcão: the counter self-service kiosk.
    f = novaAba(QStringLiteral("Venda Balcão"));
    cbxBalAutoAtend = combo(QStringLiteral("cbxBalAutoAtend"), {QStringLiteral("Não"), QStringLiteral("Pré-Venda"), QStringLiteral("Venda")});
    // Items 0, 1 and 2 are saved as N, P and V by picking the character at that position; no
    // selection is raised to 0 and saved as N.
    ligarValor(
        QStringLiteral("PDV_BALTERMAUTOATENDIMENTO"),
        [this] { return SqlValue(QString(QStringLiteral("NPV")[qMax(0, cbxBalAutoAtend->currentIndex())])); },
        [this](const SqlValue &v) {
            // NULL and blank count as N. Anything other than N, P or blank selects the third item.
            const QString t = v.isNull() ? QStringLiteral("N") : v.asString().trimmed().toUpper();
            cbxBalAutoAtend->setCurrentIndex(t == QLatin1String("N") || t.isEmpty() ? 0 : t == QLatin1String("P") ? 1 : 2);
        });
    edtColGrupo = numero(QStringLiteral("edtColGrupo"), 1);
    edtColProduto = numero(QStringLiteral("edtColProduto"), 1);
    for (auto [coluna, e] : {std::pair{QStringLiteral("PDV_BALQTDCOLGRUPO"), edtColGrupo}, std::pair{QStringLiteral("PDV_BALQTDCOLPRODUTO"), edtColProduto}}) {
        QLineEdit *ed = e;
        // The default of 5 works in both directions: NULL is shown as 5, and an empty field is
        // saved as 5. A typed 0 is kept as 0 here, and ValidarGravacao refuses it while the kiosk
        // is in use.
        ligarValor(
            coluna, [ed] { return SqlValue(ed->text().trimmed().isEmpty() ? 5 : ed->text().toInt()); },
            [ed](const SqlValue &v) { ed->setText(QString::number(v.isNull() ? 5 : int(v.asInteger()))); });
    }
    edtFinalizador = numero(QStringLiteral("edtFinalizador"), 4);
    // Zero stands for no payment method: an empty field is saved as 0, and a stored value below 1
    // is shown as empty. The name beside the code is not bound; CarregarRegistro looks it up.
    ligarValor(
        QStringLiteral("FIN_CODIGOBALAUTOATEND"), [this] { return SqlValue(edtFinalizador->text().trimmed().toInt()); },
        [this](const SqlValue &v) {
            const int c = v.isNull() ? 0 : int(v.asInteger());
            edtFinalizador->setText(c < 1 ? QString() : QString::number(c));
        });
    f->addRow(QStringLiteral("Terminal de Auto-Atendimento:"), cbxBalAutoAtend);
    f->addRow(QStringLiteral("Grupos:"), edtColGrupo);
    f->addRow(QStringLiteral("Produtos:"), edtColProduto);
    // `f` moves on to the next tabs, so the layout of this one is kept for
    // criarPesquisasAutoAtendimento, which inserts the payment row into it later.
    QFormLayout *fBalcao = f;
    // These boxes have no member of their own. RegrasOpcoes and NovoRegistro find them by the name
    // pattern "ckbBal" plus a capital letter, so a new kiosk option has to follow it. ckbBalanca
    // does not match, since a small letter comes after the prefix. The Enter path also looks up
    // ckbBalTelaSec by its name.
    for (auto [nome, texto, coluna] : {std::tuple{"ckbBalLinha2", "Exibir qtde. de produto e valor unitário", "PDV_BALCUPEXIBIRLINHA2"},
                                       std::tuple{"ckbBalAlterarQtde", "Permitir alterar a qtde. de produto", "PDV_BALPERMALTERARQTDE"},
                                       std::tuple{"ckbBalTotal", "Exibir valor total da venda", "PDV_BALEXIBIRTOTALVENDA"},
                                       std::tuple{"ckbBalCodigo", "Exibir código do produto", "PDV_BALEXIBIRCODPRODUTO"},
                                       std::tuple{"ckbBalTelaSec", "Exibir produtos em tela secundária", "PDV_BALEXIBIRPRODTELASEC"}})
        f->addRow(marca(nullptr, QLatin1String(nome), QString::fromUtf8(texto), QLatin1String(coluna)));

    // Venda Mesa
    f = novaAba(QStringLiteral("Venda Mesa"));
    ckbMesNaoFechParcial = marca(nullptr, QStringLiteral("ckbMesNaoFechParcial"), QStringLiteral("Não permitir o fechamento parcial (conferência de mesa)"),
                                 QStringLiteral("PDV_MESNAOPERMITIRFECHPARCIAL"));
    ckbMesNaoFechar = marca(nullptr, QStringLiteral("ckbMesNaoFechar"), QStringLiteral("Não permitir o fechamento da mesa"),
                            QStringLiteral("PDV_MESNAOPERMITIRFECHATO"));
    f->addRow(ckbMesNaoFechParcial);
    f->addRow(ckbMesNaoFechar);

    // Venda Cartão: the tab-card kiosk.
    f = novaAba(QStringLiteral("Venda Cartão"));
    cbxAutoAtendimento = combo(QStringLiteral("cbxAutoAtendimento"), {QStringLiteral("Não"), QStringLiteral("Terminal de Auto-Atendimento - Lançamento"),
                                                                      QStringLiteral("Terminal de Auto-Atendimento - Fechamento ")});
    // Items 0, 1 and 2 are saved as N, L and F. Item 1, the kiosk that enters products, is the
    // special one: it needs a product and a scale, and several methods test for that position.
    ligarLetras(this, QStringLiteral("PDV_AUTOATENDIMENTO"), cbxAutoAtendimento, QStringLiteral("NLF"), QLatin1Char('N'), ligarFn);
    ckbCarNaoFechar = marca(nullptr, QStringLiteral("ckbCarNaoFechar"), QStringLiteral("Não permitir o fechamento"), QStringLiteral("PDV_CARNAOFECHAR"));
    ckbCarSelecionarSetor = marca(nullptr, QStringLiteral("ckbCarSelecionarSetor"), QStringLiteral("Selecionar setor de venda"),
                                  QStringLiteral("PDV_CARSELECIONARSETOR"));
    f->addRow(QStringLiteral("Auto-Atendimento:"), cbxAutoAtendimento);
    // Called between the two addRow calls so that the product row falls directly below the kiosk
    // type on the card tab.
    criarPesquisasAutoAtendimento(fBalcao, f);
    f->addRow(ckbCarNaoFechar);
    f->addRow(ckbCarSelecionarSetor);

    criarAbaExterior();
    adicionarCampo(QString(), QString(), pgcAbas);
    // Runs after the tabs were added to the form, because it finds one checkbox by name in the
    // form's widget tree.
    ligarCaminhoEnter();

    // The rules follow the clicks.
    for (QCheckBox *c : {ckbTerminalGarcom, ckbTLGCartao})
        connect(c, &QCheckBox::clicked, this, [this] { RegrasGarcomAutoAtendimento(); });
    // `activated` and `clicked` come from the operator's actions, not from setCurrentIndex or
    // setChecked. The rules can therefore change these same controls without calling themselves
    // again. In turn, code that fills the form has to call the rules itself, as CarregarRegistro
    // and NovoRegistro do.
    connect(cbxAutoAtendimento, &QComboBox::activated, this, [this] { RegrasGarcomAutoAtendimento(); });
    for (QCheckBox *c : {ckbVdBalcao, ckbVdDelivery, ckbVdMesa, ckbVdCartao, ckbVdManual, ckbVdCliente, ckbTEF, ckbDisplay, ckbBalanca,
                         ckbCValeFiscal, ckbConfEspecifica})
        connect(c, &QCheckBox::clicked, this, [this] { RegrasOpcoes(); });
    for (QComboBox *c : {cbxAberGaveta, cbxMarcaBalanca, cbxBalAutoAtend})
        connect(c, &QComboBox::activated, this, [this] { RegrasOpcoes(); });
    // A terminal never has both a pager and a panel: choosing a panel, or changing the emission
    // type, unchecks the pager while a panel is chosen.
    for (QComboBox *c : {cbxPainel, cbxTipoEmissao})
        connect(c, &QComboBox::activated, this, [this] {
            // The item's data is the panel code, so "0 - Nenhum" and an empty list both give 0 and
            // leave the pager alone.
            if (cbxPainel->currentData().toInt() > 0)
                ckbPager->setChecked(false);
        });
    connect(ckbPager, &QCheckBox::clicked, this, [this](bool marcado) {
        // The first entry is "0 - Nenhum". Selecting it from code emits no `activated`, so this
        // handler and the one above do not set each other off.
        if (marcado)
            cbxPainel->setCurrentIndex(0);
    });
    // Printers, displays and panels belong to a store, so choosing another store rebuilds the
    // three lists.
    connect(cbxLoja(), &QComboBox::activated, this, [this] { CarregarListasLoja(); });
    ligarRotulos();
}

// Fills m_rotulos, the map from a field to its caption that eventFilter consults when the field's
// enabled state changes. RegrasMicroterminal uses the map as well, for the one caption that does
// not simply follow its field.
void TfrmCadPDV::ligarRotulos()
{
    // The rows of the top form and of every tab: a row's caption is enabled and disabled with its
    // field (for a row of several controls, with the first one), whatever rule or state changes it.
    QList<QFormLayout *> formularios{m_formTopo};
    // The top form lies outside the tab widget, so it is put in the list by hand and the layouts
    // of the tabs are added to it.
    formularios += pgcAbas->findChildren<QFormLayout *>();
    for (QFormLayout *f : formularios) {
        for (int i = 0; i < f->rowCount(); ++i) {
            QLayoutItem *rotulo = f->itemAt(i, QFormLayout::LabelRole);
            QLayoutItem *campo = f->itemAt(i, QFormLayout::FieldRole);
            // Rows made of a single checkbox or button have no caption and are passed over.
            if (!rotulo || !rotulo->widget() || !campo)
                continue;
            // Where the field of a row is a layout, its first widget stands for the row: the
            // caption "Finalizador Eletrônico:" follows edtFinalizador, not the button or the name
            // beside it.
            QWidget *w = campo->widget();
            if (!w && campo->layout())
                for (int j = 0; j < campo->layout()->count() && !w; ++j)
                    w = campo->layout()->itemAt(j)->widget();
            if (!w)
                continue;
            m_rotulos.insert(w, rotulo->widget());
            // The filter reports later changes only, so the present state is copied once here.
            rotulo->widget()->setEnabled(w->isEnabled());
            // Some of these fields already have this form as their filter. Qt does not add the
            // same filter twice but moves it to the front, so an event still arrives once.
            w->installEventFilter(this);
        }
    }
}

// Applies what depends on the program's settings rather than on the record, and loads the lists of
// the current store. It runs whenever the form is shown, so changed settings take effect on the
// next opening.
void TfrmCadPDV::showEvent(QShowEvent *e)
{
    CadastroDispositivo::showEvent(e);
    TMDCore &md = ModuloAtual();
    // This control and the three after it depend on settings alone. The rule methods of this class
    // do not touch them, so their state is decided here.
    edtPortaPinPad->setEnabled(MDIdentity(md).sTEF_SITEF == QLatin1String("S"));
    ckbDotz->setEnabled(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_FIDELIDADETIPO")).trimmed() == QLatin1String("1"));
    ckbCarSelecionarSetor->setEnabled(configS(QStringLiteral("CFG_TIPOVENDAPDV")));
    btnAlterarCodigos->setEnabled(configS(QStringLiteral("CFG_TIPOVENDAPDV")));
    OcultarNaHomologacao();
    if (MDConfigFiscal(md).gb_SISTHMLG) {
        // The tabs are found by their titles, so these texts have to match the ones given to
        // novaAba. A title that is not found gives -1, and Qt ignores that index.
        for (const QString &t : {QStringLiteral("NFC-e/S@T"), QStringLiteral("TouchScreen"), QStringLiteral("Venda Balcão"), QStringLiteral("Microterminal"),
                                 QStringLiteral("Códigos Venda Site"), QStringLiteral("Venda Cartão"), QStringLiteral("Venda Mesa")})
            pgcAbas->setTabVisible(indiceAba(t), false);
    }
    // The invoice range belongs to the stores that print the Paraguayan invoice.
    const bool exterior = !MDConfigFiscal(md).gb_SISTHMLG && MDConfigFiscal(md).gs_VendBalcTipoCupo.trimmed().toUpper() == QLatin1String("P");
    // The tab is found through the page that holds its first field, with no need for its title.
    // Hiding it also changes the Enter path: irPara refuses a field on a hidden tab, so the last
    // stop becomes the save.
    const int iExterior = pgcAbas->indexOf(edtParNumFatIni->parentWidget());
    pgcAbas->setTabVisible(iExterior, exterior);
    pgcAbas->setTabEnabled(iExterior, exterior);
    CarregarListasLoja();
}

// Rebuilds the combos whose content depends on the store, together with the code lists that run
// beside them. Combo and code list have to be refilled together, because the bindings translate
// between them by position. Without a store the lists stay as they are.
void TfrmCadPDV::CarregarListasLoja()
{
    TMDCore &md = ModuloAtual();
    const int l = loja();
    if (l <= 0)
        return;
    QStringList nomes;
    MDDatabase(md).PreencherCombo(nomes, m_impressoras, QStringLiteral("IMP_MARCAMOD"), QStringLiteral("CADIMPRESSORA"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                  QStringLiteral("IMP_CODIGO"), QStringLiteral("IMP_CODIGO"), false, {{"LOJ", l}});
    cbxImpressoraGaveta->clear();
    cbxImpressoraGaveta->addItems(nomes);
    // Filling the cleared combo selects its first item, so the selection is removed again.
    // Otherwise a printer nobody chose would pass the check in ValidarGravacao.
    cbxImpressoraGaveta->setCurrentIndex(-1);
    // The message does not end the method: the displays and panels are still loaded.
    // ValidarGravacao asks again whether the store has a printer before it saves.
    if (m_impressoras.isEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há nenhuma impressora cadastrada.\rSelecione o menu Cadastros -> Impressora e cadastre ao menos uma."));
        cbxLoja()->setFocus();
    }
    nomes.clear();
    MDDatabase(md).PreencherCombo(nomes, m_displays, QStringLiteral("DIS_PROTOCOLO"), QStringLiteral("CADDISPLAY"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                  QStringLiteral("DIS_CODIGO"), QStringLiteral("DIS_CODIGO"), false, {{"LOJ", l}});
    cbxDisProtocolo->clear();
    cbxDisProtocolo->addItems(nomes);
    cbxPainel->clear();
    // The entry for no panel is put in first, with code 0, and is there whether panels are used or
    // not. Its position 0 is what the pager handler and NovoRegistro select.
    cbxPainel->addItem(QStringLiteral("0 - Nenhum"), 0);
    if (configS(QStringLiteral("CFG_TRABPAINELSENHA"))) {
        DataSetPtr ds;
        // If the query fails, the list simply stays with the entry for no panel.
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT PNL_CODIGO, PNL_DESCRICAO FROM CADPAINELSENHA WHERE LOJ_CODIGO = :LOJ AND PNL_ATIVO = 'S' "
                                                    "ORDER BY PNL_CODIGO"),
                                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", l}})
            == TMDDatabase::rsOk)
            for (ds->First(); !ds->Eof(); ds->Next()) {
                const int c = int(ds->FieldByName(QStringLiteral("PNL_CODIGO")).asInteger());
                cbxPainel->addItem(QStringLiteral("%1 - %2").arg(c).arg(ds->FieldByName(QStringLiteral("PNL_DESCRICAO")).asString().trimmed()), c);
            }
        cbxPainel->setEnabled(true);
    } else {
        cbxPainel->setEnabled(false);
    }
    // Reloading the lists resets the panel to none. The panel of a record comes back when its
    // value is loaded afterwards.
    cbxPainel->setCurrentIndex(0);
}

// Keeps two roles apart, waiter terminal and card kiosk, and derives from them which sale types
// and scale settings are open. The kiosk is handled before the waiter marks, so if both are
// present, the kiosk wins. It ends in RegrasOpcoes, which works on the states set here.
void TfrmCadPDV::RegrasGarcomAutoAtendimento()
{
    const bool balanca = configS(QStringLiteral("CFG_BALANCA"));
    // Item 1 is the kiosk that enters products, and it needs a scale. With the general scale
    // setting off it is turned back to "Não" with a message. This also runs when a stored terminal
    // is loaded, so the message can appear then too.
    if (!balanca && cbxAutoAtendimento->currentIndex() == 1) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Utilização de Balança neste PDV desmarcada. Sistema deve estar configurado para "
                                                                      "trabalhar com Balança na Configuração Geral."));
        cbxAutoAtendimento->setCurrentIndex(0);
        ckbBalanca->setChecked(false);
        ckbBalanca->setEnabled(false);
        return;
    }
    // No selection (-1) counts as no kiosk.
    const int kiosk = qMax(0, cbxAutoAtendimento->currentIndex());
    if (kiosk > 0) {
        // A kiosk sells on tab cards and is no waiter terminal.
        ckbVdCartao->setChecked(true);
        ckbTerminalGarcom->setChecked(false);
        ckbTLGCartao->setChecked(false);
    }
    // After a kiosk was found above, both marks are already cleared and this is false. With item 2
    // chosen and ckbTLGCartao checked, for example, card sale is checked, the waiter mark goes,
    // and the six sale types below are locked.
    const bool garcom = ckbTerminalGarcom->isChecked() || ckbTLGCartao->isChecked();
    // With a waiter mark no kiosk can be left at this point, so this turns a combo without a
    // selection into "Não".
    if (garcom)
        cbxAutoAtendimento->setCurrentIndex(0);
    cbxAutoAtendimento->setEnabled(!garcom);
    const bool semKiosk = cbxAutoAtendimento->currentIndex() <= 0;
    ckbTerminalGarcom->setEnabled(semKiosk);
    ckbTLGCartao->setEnabled(semKiosk);
    // Locked boxes keep their check marks. GravarRegistro looks at the locked state as well, and
    // drops the touch options of sale types that are locked.
    for (QCheckBox *c : {ckbVdBalcao, ckbVdDelivery, ckbVdMesa, ckbVdCartao, ckbVdManual, ckbVdCliente})
        c->setEnabled(!garcom && semKiosk);
    // For the product kiosk the scale is forced on and cannot be switched off. For the others the
    // box is open when the general setting allows scales.
    if (cbxAutoAtendimento->currentIndex() == 1) {
        ckbBalanca->setChecked(true);
        ckbBalanca->setEnabled(false);
    } else {
        ckbBalanca->setEnabled(balanca);
    }
    // The product belongs to item 1 alone. The Enter path reads the enabled state of
    // edtProdutoAuto to know whether it still has to stop there.
    for (QWidget *w : {static_cast<QWidget *>(edtProdutoAuto), static_cast<QWidget *>(edtProdutoAutoNome), static_cast<QWidget *>(btnPesqProduto)})
        w->setEnabled(cbxAutoAtendimento->currentIndex() == 1);
    // Comes last because it reads the waiter marks, the kiosk, the sale types and the scale box
    // that were settled above.
    RegrasOpcoes();
}

// Hides and disables the top options that are not offered in homologation mode. It is called when
// the form is shown and again at the end of RegrasOpcoes, which would otherwise switch some of the
// hidden fields back on.
void TfrmCadPDV::OcultarNaHomologacao()
{
    if (!MDConfigFiscal->gb_SISTHMLG)
        return;
    for (QWidget *w : {static_cast<QWidget *>(ckbTerminalGarcom), static_cast<QWidget *>(ckbTLGCartao), static_cast<QWidget *>(ckbVdCliente),
                       static_cast<QWidget *>(ckbCValeFiscal), static_cast<QWidget *>(cbxCValeTipo), static_cast<QWidget *>(cbxAberGaveta),
                       static_cast<QWidget *>(cbxImpressoraGaveta), static_cast<QWidget *>(ckbPausaImpressao), static_cast<QWidget *>(ckbCallCenter)}) {
        w->setVisible(false);
        w->setEnabled(false);
        // The checkboxes sit in the grid and not in this form, so the lookup gives null for them
        // and there is no caption to hide.
        if (QWidget *rotulo = m_formTopo ? m_formTopo->labelForField(w) : nullptr)
            rotulo->setVisible(false);
    }
}

// Sets which options are open, from the state of the switches they depend on. It can run any
// number of times with the same result, and callers use that after loading, after a click and
// during validation.
void TfrmCadPDV::RegrasOpcoes()
{
    const bool garcom = ckbTerminalGarcom->isChecked() || ckbTLGCartao->isChecked();
    const bool semKiosk = cbxAutoAtendimento->currentIndex() <= 0;
    ckbGarcomTouch->setEnabled(garcom && semKiosk);
    // A touch option is open when its own sale type is checked, and then only on a terminal that
    // is neither waiter terminal nor kiosk.
    const std::pair<QCheckBox *, QCheckBox *> touch[] = {{ckbTouchVdBalcao, ckbVdBalcao}, {ckbTouchVdDelivery, ckbVdDelivery},
                                                         {ckbTouchVdMesa, ckbVdMesa},     {ckbTouchVdCartao, ckbVdCartao},
                                                         {ckbTouchVdManual, ckbVdManual}};
    for (const auto &[t, v] : touch)
        t->setEnabled(!garcom && semKiosk && v->isChecked());
    for (QCheckBox *c : {ckbTouchLogin, ckbTouchSuprimento, ckbTouchSangria, ckbTouchOperacional, ckbMesNaoFechParcial, ckbMesNaoFechar})
        c->setEnabled(!garcom && semKiosk);
    // TEF: the networks follow the switch; the dedicated client knows only the standard network.
    if (MDIdentity->bTEF_DEDICADO) {
        for (QCheckBox *c : {ckbTEFPadrao, ckbTEFTecban, ckbTEFHipercard})
            c->setEnabled(false);
        // The standard network copies the main switch, so the check in ValidarGravacao that wants
        // at least one network is met whenever TEF is on.
        ckbTEFPadrao->setChecked(ckbTEF->isChecked());
        ckbTEFTecban->setChecked(false);
        ckbTEFHipercard->setChecked(false);
    } else {
        for (QCheckBox *c : {ckbTEFPadrao, ckbTEFTecban, ckbTEFHipercard})
            c->setEnabled(ckbTEF->isChecked());
    }
    cbxCValeTipo->setEnabled(ckbCValeFiscal->isChecked());
    // Item 2 is the non-fiscal printer, the one case in which the binding saves the printer chosen
    // here.
    cbxImpressoraGaveta->setEnabled(cbxAberGaveta->currentIndex() == 2);
    for (QWidget *w : {static_cast<QWidget *>(cbxDisProtocolo), static_cast<QWidget *>(edtDisPorta), static_cast<QWidget *>(cbxDisVelocidade),
                       static_cast<QWidget *>(cbxDisParidade), static_cast<QWidget *>(cbxDisBitsDados), static_cast<QWidget *>(cbxDisBitsParada)})
        w->setEnabled(ckbDisplay->isChecked());
    btnTestarDisplay->setEnabled(ckbDisplay->isChecked());
    cbxMarcaBalanca->setEnabled(ckbBalanca->isChecked());
    btnTestarBalanca->setEnabled(ckbBalanca->isChecked());
    // The Urano library gives one weight only, and its scale is tried on its own set-up.
    if (cbxMarcaBalanca->currentIndex() == 1) {
        // The cleared weight is saved as -1. Hiding the button also stops F9, because
        // btnTestarBalancaClick tests whether it is visible.
        cbxPesoBalanca->setCurrentIndex(-1);
        cbxPesoBalanca->setEnabled(false);
        btnTestarBalanca->setVisible(false);
    } else {
        cbxPesoBalanca->setEnabled(ckbBalanca->isChecked());
        btnTestarBalanca->setVisible(true);
    }
    // 0 is no kiosk, 1 pre-sale and 2 sale. Column counts and display options apply to 1 and 2,
    // the payment method to 2 alone. No selection, -1, behaves like 0.
    const int bal = cbxBalAutoAtend->currentIndex();
    edtColGrupo->setEnabled(bal > 0);
    edtColProduto->setEnabled(bal > 0);
    edtFinalizador->setEnabled(bal == 2);
    edtFinalizadorNome->setEnabled(bal == 2);
    btnPesqFinalizador->setEnabled(bal == 2);
    // The capital letter in the pattern keeps ckbBalanca out, which is governed by the scale rules
    // and not by the kiosk.
    for (QWidget *w : findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^ckbBal[A-Z]"))))
        w->setEnabled(bal > 0);
    edtQfxEndereco->setEnabled(ckbConfEspecifica->isChecked());
    edtQfxPorta->setEnabled(ckbConfEspecifica->isChecked());
    // Last on purpose: the lines above may have enabled the contra-vale type and the drawer
    // printer, which stay disabled in homologation mode.
    OcultarNaHomologacao();
}

void TfrmCadPDV::btnAlterarCodigosClick()
{
    // In state 'B' the typed code is first put through AnalisarModoTabela. If the form is still in
    // that state afterwards, for instance because the code was refused, nothing is opened.
    if (cEstadoTabela == QLatin1Char('B'))
        AnalisarModoTabela(false);
    if (cEstadoTabela == QLatin1Char('B'))
        return;
    // The dialog works on a copy of the codes. The fields are rewritten only when it returns true,
    // so leaving it otherwise changes nothing on the form.
    std::array<int, 10> codigos{};
    for (int i = 0; i < 10; ++i)
        codigos[i] = edtTVS[i]->text().toInt();
    if (!TfrmPDVTipoVenda::ExibirForm(codigos))
        return;
    for (int i = 0; i < 10; ++i)
        edtTVS[i]->setText(QString::number(codigos[i]));
}

void TfrmCadPDV::btnTestarDisplayClick()
{
    // F9 calls this method directly, without the button, so the button's state has to be tested
    // here.
    if (!btnTestarDisplay->isEnabled())
        return;
    if (cEstadoTabela == QLatin1Char('B'))
        AnalisarModoTabela(false);
    const int i = cbxDisProtocolo->currentIndex();
    // The test uses what is on the screen, saved or not. Missing choices arrive as 0, since an
    // empty text converts to 0 and a protocol without a selection is replaced by 0.
    RegrasPDV::TestarDisplay(ModuloAtual(), i >= 0 && i < m_displays.size() ? m_displays[i].toInt() : 0, edtDisPorta->text().trimmed(),
                             cbxDisVelocidade->currentText().toInt(), cbxDisParidade->currentText(), cbxDisBitsDados->currentText().toInt(),
                             cbxDisBitsParada->currentText().toInt());
}

void TfrmCadPDV::btnTestarBalancaClick()
{
    // As with the display, F9 comes here without the button. Visibility counts as well, because
    // RegrasOpcoes hides the button for the second brand.
    if (!btnTestarBalanca->isEnabled() || !btnTestarBalanca->isVisible())
        return;
    // The focus moves to the weight only if the test failed and no weight is chosen; after another
    // failure it stays where it is.
    if (!RegrasPDV::TestarBalanca(cbxPesoBalanca->currentIndex()) && cbxPesoBalanca->currentIndex() < 0)
        cbxPesoBalanca->setFocus();
}

void TfrmCadPDV::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::NoModifier) {
        // F9 serves two tests, and the title of the tab in front decides which one. On other tabs
        // it does nothing, but the key is still used up and does not reach the base form.
        const QString aba = pgcAbas->tabText(pgcAbas->currentIndex());
        if (aba == QLatin1String("Display"))
            btnTestarDisplayClick();
        else if (aba == QLatin1String("Balança") && ckbBalanca->isChecked())
            btnTestarBalancaClick();
        return;
    }
    CadastroDispositivo::keyPressEvent(e);
}

// Puts a limit on new codes before the base form decides between a new and an existing record.
// When a code is refused, the base method is not called and the state of the form does not change.
void TfrmCadPDV::AnalisarModoTabela(bool Incluir)
{
    const QString texto = edtCodigo()->text().trimmed();
    // Terminals already stored under 100 or above can still be opened, only new ones are refused.
    // 99 goes straight on, while 100 is looked up first. A query that fails counts as not found.
    if (!texto.isEmpty() && texto.toInt() >= 100) {
        DataSetPtr ds;
        const bool existe = MDDatabase->Consultar(QStringLiteral("SELECT PDV_CODIGO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :COD"), ds,
                                                  TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"COD", texto.toInt()}})
                                == TMDDatabase::rsOk
                            && !ds->IsEmpty();
        if (!existe) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não é permitido cadastrar PDV com código acima de 99."));
            // Setting the focus on a field that already has it raises no focus event, so in that
            // case the handler for entering the field is called directly.
            if (edtCodigo()->hasFocus())
                edtCodigoEnter();
            else
                edtCodigo()->setFocus();
            return;
        }
    }
    CadastroDispositivo::AnalisarModoTabela(Incluir);
}

// The base form loads the values through the bindings. Setting controls from code does not trigger
// the click handlers, so the dependent states and the names beside the codes are brought up to
// date here.
bool TfrmCadPDV::CarregarRegistro(int cod, bool &encontrado)
{
    if (!CadastroDispositivo::CarregarRegistro(cod, encontrado))
        return false;
    if (encontrado) {
        // The rules of the options shown, in the screen's order.
        RegrasGarcomAutoAtendimento();
        // RegrasGarcomAutoAtendimento normally ends in this call, but it returns early when it
        // refuses a kiosk for lack of a scale. The call here covers that path too.
        RegrasOpcoes();
        RegrasMicroterminal();
        // The payment method and the kiosk product are looked up as when they are typed.
        if (!edtFinalizador->text().trimmed().isEmpty()) {
            // Unlike ValidarFinalizador, this lookup shows no message: a code that is no longer
            // accepted leaves the name empty, and the terminal can still be viewed.
            const auto nome = RegrasPDV::NomeFinalizadorEletronico(ModuloAtual(), loja(), edtFinalizador->text().toInt());
            edtFinalizadorNome->setText(nome.value_or(QString()));
        }
        // (keeping the stored price level, see ValidarProdutoAutoAtendimento)
        if (iProdutoAuto > 0)
            (void)ValidarProdutoAutoAtendimento();
    }
    return true;
}

// Sets the controls to the defaults of a new terminal. What the previous record left on the screen
// would otherwise be saved with the new one, so a new control needs its default here as well. The
// rules run at the end, once the values they read are in place.
void TfrmCadPDV::NovoRegistro()
{
    // What a code not yet registered starts with: no fiscal printer, no NFC-e.
    m_ecf = SqlValue(0);
    m_ecfModelo = SqlValue();
    MostrarImpressoraFiscal();
    // Set by hand, since no row is loaded that would run the binding of PDV_NOTAFISCALCONSUMIDOR.
    lblNFCe->setText(QStringLiteral("Não"));
    cbxTipoEmissao->setEnabled(false);
    ckbAtivo->setChecked(true);
    for (QCheckBox *c : {ckbVdBalcao, ckbVdDelivery, ckbVdMesa, ckbVdCartao, ckbVdManual, ckbVdCliente})
        c->setChecked(true);
    for (QCheckBox *c : {ckbTerminalGarcom, ckbTLGCartao, ckbTEF, ckbTEFPadrao, ckbTEFTecban, ckbTEFHipercard, ckbCValeFiscal, ckbCallCenter, ckbDisplay,
                         ckbEnviarTRP, ckbPager, ckbDotz, ckbPausaImpressao, ckbGarcomTouch, ckbTouchLogin, ckbTouchVdBalcao, ckbTouchVdDelivery,
                         ckbTouchVdMesa, ckbTouchVdCartao, ckbTouchVdManual, ckbTouchSangria, ckbTouchSuprimento, ckbTouchOperacional, ckbBalanca,
                         ckbConfEspecifica, ckbMesNaoFechParcial, ckbMesNaoFechar, ckbCarNaoFechar, ckbCarSelecionarSetor})
        c->setChecked(false);
    // The kiosk display options have no members and are found by the name pattern used in
    // RegrasOpcoes.
    for (QCheckBox *c : findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^ckbBal[A-Z]"))))
        c->setChecked(false);
    // Takes the store's first display, or no selection when the store has none.
    cbxDisProtocolo->setCurrentIndex(cbxDisProtocolo->count() > 0 ? 0 : -1);
    edtDisPorta->setText(QStringLiteral("1"));
    cbxDisVelocidade->setCurrentIndex(cbxDisVelocidade->findText(QStringLiteral("9600")));
    // The defaults are 9600, no parity, 8 data bits and 1 stop bit. Parity and stop bits are set
    // by position, where 2 is "Nenhum" and 0 is "1"; the other two are found by their text.
    cbxDisParidade->setCurrentIndex(2);
    cbxDisBitsDados->setCurrentIndex(cbxDisBitsDados->findText(QStringLiteral("8")));
    cbxDisBitsParada->setCurrentIndex(0);
    cbxAutoAtendimento->setCurrentIndex(0);
    cbxBalAutoAtend->setCurrentIndex(0);
    edtColGrupo->setText(QStringLiteral("5"));
    edtColProduto->setText(QStringLiteral("5"));
    edtFinalizador->clear();
    cbxTipoEmissao->setCurrentIndex(0);
    edtQfxEndereco->clear();
    edtQfxPorta->clear();
    for (QLineEdit *e : edtTVS)
        e->setText(QStringLiteral("0"));
    cbxPagerMensagem->setCurrentIndex(0);
    edtPagerIP->clear();
    edtPagerSystemID->clear();
    edtPortaPinPad->clear();
    cbxPainel->setCurrentIndex(0);
    // The radio buttons exclude each other, so checking this one clears the other two.
    rdbMTNao->setChecked(true);
    edtMTPorta->setText(QStringLiteral("1"));
    cbxMTTipo->setCurrentIndex(0);
    cbxMTColunas->setCurrentIndex(0);
    edtMTID->clear();
    ckbMTDisplay->setChecked(false);
    ckbMTBalanca->setChecked(false);
    edtMTDisplayPorta->setText(QStringLiteral("1"));
    edtMTBalancaPorta->setText(QStringLiteral("1"));
    cbxMTBalancaTipo->setCurrentIndex(0);
    // The invoice range starts closed, with "Editar" available. ValidarFaixaFatura reads that
    // button to know whether the range was opened, so fields and button have to be reset together.
    for (QLineEdit *e : {edtParNumFatIni, edtParNumFatFim, edtParNumFatAtual}) {
        e->clear();
        e->setEnabled(false);
    }
    btnEditarFatura->setEnabled(true);
    edtFinalizadorNome->clear();
    edtProdutoAuto->clear();
    edtProdutoAutoNome->clear();
    // The saved product and level come from these two numbers and not from the text fields, so
    // clearing the fields alone would not be enough.
    iProdutoAuto = 0;
    iNivelAuto = 0;
    // For these three combos a selection already on the screen stays, and just a missing one is
    // replaced by the first item. The weight can be missing because RegrasOpcoes cleared it for
    // the second brand.
    if (cbxCValeTipo->currentIndex() < 0)
        cbxCValeTipo->setCurrentIndex(0);
    if (cbxMarcaBalanca->currentIndex() < 0)
        cbxMarcaBalanca->setCurrentIndex(0);
    if (cbxPesoBalanca->currentIndex() < 0)
        cbxPesoBalanca->setCurrentIndex(0);
    // The same sequence as after loading a record, for the same reason: values set from code do
    // not run the click handlers.
    RegrasGarcomAutoAtendimento();
    RegrasOpcoes();
    RegrasMicroterminal();
}

// Shows the message, brings the field into view and returns false, so that a failed check can be
// written as one return statement.
bool TfrmCadPDV::aviso(const QString &texto, QWidget *foco)
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto);
    // Climbs from the field through its parents until one of them is a page of the tab widget, and
    // opens that page. A field outside the tabs, such as the description, reaches the top without
    // a match. The page has to be in front before the focus is set, as a field on a hidden page
    // cannot take it.
    for (QWidget *w = foco; w; w = w->parentWidget())
        if (const int i = pgcAbas->indexOf(w); i >= 0)
            pgcAbas->setCurrentIndex(i);
    foco->setFocus();
    return false;
}

// Checks run one after another, and the first that fails shows its message and ends the save. Some
// steps also complete missing values on the way, so the order matters: a value has to be filled in
// before the check that reads it.
bool TfrmCadPDV::ValidarGravacao()
{
    TMDCore &md = ModuloAtual();
    // The first model is refused for card sale as long as the tab can be seen. The branch of
    // ValidarMicroterminal for that model is therefore reached only while the tab is hidden.
    if (rdbMTCartao->isChecked() && cbxMTTipo->currentIndex() == 0 && pgcAbas->isTabVisible(pgcAbas->indexOf(edtMTPorta->parentWidget())))
        return aviso(QStringLiteral("Suporte ao TA1000 descontinuado."), rdbMTCartao);
    // The drawer fields are hidden in this mode, so they get fixed values here. Without them the
    // two drawer checks below could stop the save at a field the operator cannot see.
    if (MDConfigFiscal(md).gb_SISTHMLG) {
        cbxAberGaveta->setCurrentIndex(1);
        cbxImpressoraGaveta->setCurrentIndex(cbxImpressoraGaveta->count() > 0 ? 0 : -1);
    }
    if (edtDescricao->text().trimmed().isEmpty())
        return aviso(QStringLiteral("Preencha o campo DESCRIÇÃO."), edtDescricao);
    if (cbxAberGaveta->currentIndex() < 0)
        return aviso(QStringLiteral("Selecione abertura de gaveta."), cbxAberGaveta);
    if (cbxAberGaveta->currentIndex() == 2 && cbxImpressoraGaveta->currentIndex() < 0)
        return aviso(QStringLiteral("Selecione Impressora para Abrir Gaveta."), cbxImpressoraGaveta);
    // With the display off, just the port is completed. With it on, each setting has to be chosen,
    // because the bindings would otherwise save replacements such as 0.
    if (!ckbDisplay->isChecked()) {
        if (edtDisPorta->text().trimmed().isEmpty())
            edtDisPorta->setText(QStringLiteral("1"));
    } else {
        if (cbxDisProtocolo->currentIndex() < 0)
            return aviso(QStringLiteral("Selecione o protocolo de display para cliente."), cbxDisProtocolo);
        if (edtDisPorta->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Preencha o campo PORTA (COM) do display."), edtDisPorta);
        if (edtDisPorta->text().toInt() < 1)
            return aviso(QStringLiteral("PORTA (COM) do display inválida."), edtDisPorta);
        if (cbxDisVelocidade->currentIndex() < 0)
            return aviso(QStringLiteral("Selecione a velocidade de comunicação do display."), cbxDisVelocidade);
        if (cbxDisParidade->currentIndex() < 0)
            return aviso(QStringLiteral("Selecione o modo de paridade do display."), cbxDisParidade);
        if (cbxDisBitsDados->currentIndex() < 0)
            return aviso(QStringLiteral("Selecione BITS DE DADOS do display."), cbxDisBitsDados);
        if (cbxDisBitsParada->currentIndex() < 0)
            return aviso(QStringLiteral("Selecione BITS DE PARADA do display."), cbxDisBitsParada);
    }
    if (!ValidarMicroterminal())
        return false;
    // With no printer in the store the save cannot be completed from this form, so the edit is
    // cancelled instead of sending the operator to a field.
    if (!RegrasPDV::LojaTemImpressora(md, loja())) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há nenhuma impressora cadastrada.\rSelecione o menu Cadastros -> Impressora e cadastre ao menos uma."));
        btnCancelarClick();
        return false;
    }
    // With the dedicated client RegrasOpcoes keeps the standard network equal to the main switch,
    // so this concerns the other case, where the operator picks the networks.
    if (ckbTEF->isChecked() && !ckbTEFPadrao->isChecked() && !ckbTEFTecban->isChecked() && !ckbTEFHipercard->isChecked())
        return aviso(QStringLiteral("Selecione qual o TEF que o PDV irá utilizar."), ckbTEFPadrao);
    // The terminal's own code is passed so that it does not count itself: the last ordinary
    // terminal of the store cannot be turned into a waiter terminal.
    if (ckbTerminalGarcom->isChecked() && !RegrasPDV::ExisteOutroNaoGarcom(md, loja(), codigo()))
        return aviso(QStringLiteral("Não será possível Salvar, pois não há nenhum PDV cadastrado que não seja Terminal de Garçom."), ckbTerminalGarcom);
    const int bal = cbxBalAutoAtend->currentIndex();
    // The column counts are required for both kinds of counter kiosk and have to be at least 1.
    // The payment method is needed when the kiosk completes the sale, which is item 2.
    if (bal > 0) {
        if (edtColGrupo->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Digite a quantidade de colunas que será apresentado no painel de seleção de grupo."), edtColGrupo);
        if (edtColProduto->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Digite a quantidade de colunas que será apresentado no painel de seleção de produto."), edtColProduto);
        if (edtColGrupo->text().toInt() <= 0)
            return aviso(QStringLiteral("Quantidade de colunas inválida."), edtColGrupo);
        if (edtColProduto->text().toInt() <= 0)
            return aviso(QStringLiteral("Quantidade de colunas inválida."), edtColProduto);
        if (bal == 2 && edtFinalizador->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Digite o código do finalizador que será utilizado no terminal de auto-atendimento."), edtFinalizador);
    }
    // A kiosk in use with an empty count was refused above, so this fills in the default where
    // there is no kiosk.
    if (edtColGrupo->text().trimmed().isEmpty())
        edtColGrupo->setText(QStringLiteral("5"));
    if (edtColProduto->text().trimmed().isEmpty())
        edtColProduto->setText(QStringLiteral("5"));
    // Validates the product again, since the save can be reached without leaving the product
    // field. If it is the product already validated, its level is kept.
    if (!ValidarProdutoAutoAtendimento())
        return false;
    // The same rule as for waiter terminals: the store has to keep another terminal that is not a
    // kiosk.
    if (cbxAutoAtendimento->currentIndex() > 0 && !RegrasPDV::ExisteOutroNaoAutoAtendimento(md, loja(), codigo()))
        return aviso(QStringLiteral("Não será possível Salvar, pois não há nenhum PDV cadastrado que não seja Terminal de Auto-Atendimento."),
                     cbxAutoAtendimento);
    if (cbxAutoAtendimento->currentIndex() == 1) {
        // An empty product field passes ValidarProdutoAutoAtendimento, so the missing product is
        // caught here. The field and its button are enabled first, because a disabled field cannot
        // take the focus.
        if (iProdutoAuto <= 0) {
            edtProdutoAuto->setEnabled(true);
            btnPesqProduto->setEnabled(true);
            return aviso(QStringLiteral("Informe o Produto para o Terminal de Auto-Atendimento de lançamento de produto."), edtProdutoAuto);
        }
        // Makes sure the scale is on, then applies the rules again so that the brand and weight
        // fields are open before they are checked.
        ckbBalanca->setChecked(true);
        RegrasOpcoes();
        if (cbxMarcaBalanca->currentIndex() < 0)
            return aviso(QStringLiteral("Selecione a marca da balança."), cbxMarcaBalanca);
        if (cbxPesoBalanca->currentIndex() < 0)
            return aviso(QStringLiteral("Selecione o campo para obtenção do peso."), cbxPesoBalanca);
    }
    if (!ValidarFaixaFatura())
        return false;
    if (ckbConfEspecifica->isChecked()) {
        if (edtQfxEndereco->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Favor informar o Endereço do Client QFX-e da NFC-e/S@T."), edtQfxEndereco);
        if (edtQfxPorta->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Favor informar a Porta do Client QFX-e da NFC-e/S@T."), edtQfxPorta);
    }
    if (configS(QStringLiteral("CFG_TIPOVENDAPDV")) && configS(QStringLiteral("CFG_ZUNTFOODAPP"))) {
        // The placeholder receives the name of the delivery type, so both checks share one text.
        const QString msg = QStringLiteral("A loja está configurada para trabalhar com o tipo de entrega \"%1\" na integração com o Zunt Food. "
                                           "É necessário informar o tipo de venda site para este tipo de entrega.");
        // Comparing with the text "0" is enough, because loading, the dialog and NovoRegistro
        // write the number in that form.
        if (configS(QStringLiteral("CFG_ZFDAPPDELIVERY")) && edtTVS[8]->text() == QLatin1String("0"))
            return aviso(msg.arg(QStringLiteral("Delivery")), edtTVS[8]);
        if (configS(QStringLiteral("CFG_ZFDAPPTAKEOUT")) && edtTVS[9]->text() == QLatin1String("0"))
            return aviso(msg.arg(QStringLiteral("Take Out")), edtTVS[9]);
    }
    return true;
}

// Cleans up the touch options and then lets the base form store the row. The order is needed,
// because the base reads the checkboxes through their bindings.
bool TfrmCadPDV::GravarRegistro()
{
    // A touch sale option stays only with its sale type checked and enabled.
    const std::pair<QCheckBox *, QCheckBox *> touch[] = {{ckbTouchVdBalcao, ckbVdBalcao}, {ckbTouchVdDelivery, ckbVdDelivery},
                                                         {ckbTouchVdMesa, ckbVdMesa},     {ckbTouchVdCartao, ckbVdCartao},
                                                         {ckbTouchVdManual, ckbVdManual}};
    // A locked sale type counts like an unchecked one. On a waiter terminal the sale types are
    // locked, so a touch option left over from before is dropped even though its sale type is
    // still checked. Login, Sangria, Suprimento and Operacional have no sale type and are not
    // touched.
    for (const auto &[t, v] : touch)
        if (!v->isChecked() || !v->isEnabled())
            t->setChecked(false);
    if (!CadastroDispositivo::GravarRegistro())
        return false;
    // the terminal the program runs on drives the printer model it was saved with
    if (codigo() == MDIdentity->iPDV_CODIGO && loja() == MDIdentity->iLojaPadrao)
        MDIdentity->iECF = m_ecf.isNull() ? 0 : int(m_ecf.asInteger());
    return true;
}

// Translates the stored codes into text for the two read-only labels. It changes neither code, so
// calling it after just one of them was loaded does no harm.
void TfrmCadPDV::MostrarImpressoraFiscal()
{
    static const QMap<int, QString> marcas{{2, QStringLiteral("Bematech")}, {4, QStringLiteral("Bematech MP-20 FI II R (Restaurante)")},
                                           {1, QStringLiteral("Daruma")},   {3, QStringLiteral("Daruma FS 345 versão 1.11")},
                                           {5, QStringLiteral("Daruma FS 318 (Restaurante)")}, {8, QStringLiteral("Elgin")},
                                           {9, QStringLiteral("Epson")},    {7, QStringLiteral("Sweda")}};
    // NULL is treated as 0, which has no entry in the table, and the brand label is then empty.
    const int marca = m_ecf.isNull() ? 0 : int(m_ecf.asInteger());
    lblMarcaEcf->setText(marcas.value(marca));
    QString modelo;
    // The model is looked up only for a brand in the table and a model that is not NULL. Model
    // codes are searched together with the brand code. If nothing is found or the query fails, the
    // label is blank.
    if (marcas.contains(marca) && !m_ecfModelo.isNull()) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT ECF_DESCRICAOMODELO FROM CADECFMODELO WHERE ECF_CODIGO = :C AND ECF_MODELO = :M"), ds,
                                  TMDDatabase::ibtAuxiliar, {{"C", marca}, {"M", m_ecfModelo}})
                == TMDDatabase::rsOk
            && !ds->IsEmpty())
            modelo = ds->FieldByName(QStringLiteral("ECF_DESCRICAOMODELO")).asString().trimmed();
    }
    lblModeloEcf->setText(modelo);
}

QStringList TfrmCadPDV::ColunasGravadas() const
{
    // the NFC-e issuer mark belongs to the fiscal rules, not to this screen
    QStringList l = CadastroDispositivo::ColunasGravadas();
    // The column stays bound so that the mark can be shown. Its save function returns NULL, so
    // leaving it in this list would wipe the mark whenever the terminal is saved.
    l.removeAll(QStringLiteral("PDV_NOTAFISCALCONSUMIDOR"));
    return l;
}

bool TfrmCadPDV::GravarJunto(int cod)
{
    return RegrasPDV::CopiarAliquotas(ModuloAtual(), loja(), cod);
}

bool TfrmCadPDV::ExcluirRegistro()
{
    if (!CadastroDispositivo::ExcluirRegistro())
        return false;
    // Runs only after the base form reports the deletion as done; if it returned false, the
    // control is left as it was.
    BaixarControle();
    return true;
}

QString TfrmCadPDV::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe PDV com o código %1. Deseja alterá-lo?").arg(codigo.trimmed());
}

QWidget *TfrmCadPDV::PrimeiroCampo() const
{
    return edtDescricao;
}

QString TfrmCadPDV::Descricao() const
{
    return edtDescricao->text().toUpper();
}

bool TfrmCadPDV::Localizar()
{
    return LocalizarPor(QStringLiteral("Consulta de PDV"), {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}}, true, {},
                        {{QStringLiteral("Ativo"), QStringLiteral("PDV_ATIVO")}});
}

namespace {

// A number field whose empty text is stored as NULL.
SqlValue numeroOuNulo(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? SqlValue() : SqlValue(t.toLongLong());
}

// The counterpart of numeroOuNulo: NULL becomes empty text and empty text becomes NULL again, so a
// column without a value survives a load and a save.
QString textoOuVazio(const SqlValue &v)
{
    return v.isNull() ? QString() : v.asString().trimmed();
}

} // namespace

// Builds the tab for the small keypad terminals and its bindings. One of three modes is chosen by
// radio button, and what several columns receive depends on the mode and the model, not just on
// their own field. RegrasMicroterminal enables the fields to match.
void TfrmCadPDV::criarAbaMicroterminal()
{
    QFormLayout *f = novaAba(QStringLiteral("Microterminal"));
    QWidget *w = f->parentWidget();
    rdbMTNao = new QRadioButton(QStringLiteral("Não"));
    rdbMTNao->setObjectName(QStringLiteral("rdbMTNao"));
    rdbMTCartao = new QRadioButton(QStringLiteral("Venda Cartão"));
    rdbMTCartao->setObjectName(QStringLiteral("rdbMTCartao"));
    rdbMTBaixaProducao = new QRadioButton(QStringLiteral("Baixa Produção (Vd.Balcão - Pager)"));
    rdbMTBaixaProducao->setObjectName(QStringLiteral("rdbMTBaixaProducao"));
    // Radio buttons exclude each other among those of the same parent. Adding this layout to the
    // form makes the tab page the parent of all three.
    auto *radios = new QHBoxLayout;
    for (QRadioButton *r : {rdbMTNao, rdbMTCartao, rdbMTBaixaProducao}) {
        radios->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { RegrasMicroterminal(); });
    }
    f->addRow(QStringLiteral("Utilizar este PDV como Microterminal?"), radios);
    // The position in the list is both what PDV_MTTIPO stores and what the rules compare with, so
    // the two models have to stay in this order.
    cbxMTTipo = combo(QStringLiteral("cbxMTTipo"), {QStringLiteral("TA-1000"), QStringLiteral("Wilbor")});
    edtMTPorta = numero(QStringLiteral("edtMTPorta"), 2);
    edtMTID = numero(QStringLiteral("edtMTID"), 2);
    cbxMTColunas = combo(QStringLiteral("cbxMTColunas"), {QStringLiteral("16"), QStringLiteral("44")});
    ckbMTDisplay = new QCheckBox(QStringLiteral("Utilizar display"));
    ckbMTDisplay->setObjectName(QStringLiteral("ckbMTDisplay"));
    edtMTDisplayPorta = numero(QStringLiteral("edtMTDisplayPorta"), 2);
    ckbMTBalanca = new QCheckBox(QStringLiteral("Utilizar Balança"));
    ckbMTBalanca->setObjectName(QStringLiteral("ckbMTBalanca"));
    edtMTBalancaPorta = numero(QStringLiteral("edtMTBalancaPorta"), 2);
    cbxMTBalancaTipo = combo(QStringLiteral("cbxMTBalancaTipo"), {QStringLiteral("Padrão Filizola BP"), QStringLiteral("Padrão Filizola CS")});
    f->addRow(QStringLiteral("Modelo:"), cbxMTTipo);
    f->addRow(QStringLiteral("Porta (COM):"), edtMTPorta);
    f->addRow(QStringLiteral("ID:"), edtMTID);
    f->addRow(QStringLiteral("Colunas:"), cbxMTColunas);
    f->addRow(ckbMTDisplay);
    f->addRow(QStringLiteral("Porta do display (COM):"), edtMTDisplayPorta);
    f->addRow(ckbMTBalanca);
    f->addRow(QStringLiteral("Porta da balança (COM):"), edtMTBalancaPorta);
    f->addRow(QStringLiteral("Protocolo da balança:"), cbxMTBalancaTipo);
    connect(cbxMTTipo, &QComboBox::activated, this, [this] { RegrasMicroterminal(); });
    for (QCheckBox *c : {ckbMTDisplay, ckbMTBalanca})
        connect(c, &QCheckBox::clicked, this, [this] { RegrasMicroterminal(); });
    // Applies the rules again when this tab comes to the front, so its fields match the state of
    // the form at that moment. `w` is the page of this tab.
    connect(pgcAbas, &QTabWidget::currentChanged, this, [this, w](int i) {
        if (pgcAbas->widget(i) == w)
            RegrasMicroterminal();
    });

    // What the row holds follows the mode: a "Wilbor" (always so for production release) keeps
    // its own settings, a "TA-1000" only its port, a terminal that is no microterminal none.
    auto modo = [this] { return rdbMTCartao->isChecked() ? 1 : rdbMTBaixaProducao->isChecked() ? 2 : 0; };
    // True for release, whatever the combo shows, and for card sale with the second model. The
    // bindings capture this function and `modo` by value, because they are used long after this
    // method has ended.
    auto wilbor = [this, modo] { return modo() == 2 || (modo() == 1 && cbxMTTipo->currentIndex() == 1); };
    // Two S/N columns hold the three modes: S and N for card sale, N and S for release, N and N
    // for none. This loader selects one of two radio buttons, and the next one acts on "S" alone.
    // It therefore has to run second, or a stored release would be overwritten by "Não".
    ligarValor(
        QStringLiteral("PDV_MICROTERMINAL"), [this] { return SqlValue(rdbMTCartao->isChecked() ? QStringLiteral("S") : QStringLiteral("N")); },
        [this](const SqlValue &v) { (flagS(v) ? rdbMTCartao : rdbMTNao)->setChecked(true); });
    ligarValor(
        QStringLiteral("PDV_MICROTERMINALBAIXAPRODUCAO"),
        [this] { return SqlValue(rdbMTBaixaProducao->isChecked() ? QStringLiteral("S") : QStringLiteral("N")); },
        [this](const SqlValue &v) {
            if (flagS(v))
                rdbMTBaixaProducao->setChecked(true);
        });
    // The second model saves 1 as its port whatever the field shows. In the other cases the typed
    // port is saved, or NULL if it is empty: "4" gives 4 with the first model and 1 with the
    // second.
    ligarValor(
        QStringLiteral("PDV_MTPORTA"), [this, wilbor] { return wilbor() ? SqlValue(1) : numeroOuNulo(edtMTPorta); },
        [this](const SqlValue &v) { edtMTPorta->setText(textoOuVazio(v)); });
    ligarValor(
        QStringLiteral("PDV_MTTIPO"),
        [this, modo, wilbor] {
            // A terminal that is no microterminal gets NULL, except while it is being inserted. A
            // new one with the defaults is saved with 0, and changing that same terminal later
            // saves NULL.
            if (modo() == 0 && cEstadoTabela != QLatin1Char('I'))
                return SqlValue();
            return SqlValue(wilbor() ? 1 : qMax(0, cbxMTTipo->currentIndex()));
        },
        [this](const SqlValue &v) { cbxMTTipo->setCurrentIndex(v.isNull() ? -1 : int(v.asInteger())); });
    ligarValor(
        QStringLiteral("PDV_MTID"), [this, wilbor] { return wilbor() ? numeroOuNulo(edtMTID) : SqlValue(); },
        [this](const SqlValue &v) { edtMTID->setText(textoOuVazio(v)); });
    // The column holds the position and not the number of columns: "16" is saved as 0 and "44" as
    // 1.
    ligarValor(
        QStringLiteral("PDV_MTTIPOQTDECOLUNA"),
        [this, wilbor] { return wilbor() && cbxMTColunas->currentIndex() >= 0 ? SqlValue(cbxMTColunas->currentIndex()) : SqlValue(); },
        [this](const SqlValue &v) { cbxMTColunas->setCurrentIndex(v.isNull() ? -1 : int(v.asInteger())); });
    ligarValor(
        QStringLiteral("PDV_MTDISPLAY"),
        [this, wilbor] { return wilbor() ? SqlValue(ckbMTDisplay->isChecked() ? QStringLiteral("S") : QStringLiteral("N")) : SqlValue(); },
        [this](const SqlValue &v) { ckbMTDisplay->setChecked(flagS(v)); });
    // With the general scale setting off a stored "S" is shown unchecked, in line with
    // RegrasMicroterminal, which locks the box in that case.
    ligarValor(
        QStringLiteral("PDV_MTBALANCA"),
        [this, wilbor] { return wilbor() ? SqlValue(ckbMTBalanca->isChecked() ? QStringLiteral("S") : QStringLiteral("N")) : SqlValue(); },
        [this](const SqlValue &v) { ckbMTBalanca->setChecked(flagS(v) && configS(QStringLiteral("CFG_BALANCA"))); });
    for (auto [coluna, e, c] : {std::tuple{QStringLiteral("PDV_MTDISPLAYPORTA"), edtMTDisplayPorta, ckbMTDisplay},
                                std::tuple{QStringLiteral("PDV_MTBALANCAPORTA"), edtMTBalancaPorta, ckbMTBalanca}}) {
        QLineEdit *ed = e;
        QCheckBox *usa = c;
        ligarValor(
            coluna,
            [ed, usa, wilbor] {
                // Three results are possible. Without the second model the column is NULL. With
                // the device in use and a port typed, that port is saved. If the device is off or
                // the port is empty, 1 is saved.
                if (!wilbor())
                    return SqlValue();
                return usa->isChecked() && !ed->text().trimmed().isEmpty() ? numeroOuNulo(ed) : SqlValue(1);
            },
            [ed](const SqlValue &v) { ed->setText(textoOuVazio(v)); });
    }
    ligarValor(
        QStringLiteral("PDV_MTBALANCATIPO"),
        [this, wilbor] { return wilbor() && cbxMTBalancaTipo->currentIndex() >= 0 ? SqlValue(cbxMTBalancaTipo->currentIndex()) : SqlValue(); },
        [this](const SqlValue &v) { cbxMTBalancaTipo->setCurrentIndex(v.isNull() ? -1 : int(v.asInteger())); });
    // enterEm has its own next stop for these two fields, and it sees their Enter key only through
    // this filter.
    for (QWidget *c : {static_cast<QWidget *>(edtMTPorta), static_cast<QWidget *>(cbxMTBalancaTipo)})
        c->installEventFilter(this);
}

// Enables the fields that fit the mode and the model. It has to run after the radio buttons, the
// model or the two device boxes change from code, because their handlers answer to clicks only.
void TfrmCadPDV::RegrasMicroterminal()
{
    const bool cartao = rdbMTCartao->isChecked();
    if (rdbMTBaixaProducao->isChecked()) {
        // Production release runs on a "Wilbor" only, without a display or scale of its own.
        cbxMTTipo->setCurrentIndex(1);
        // Disabling the combo makes eventFilter disable its caption as well, so the caption is
        // switched back on after this line and not before.
        cbxMTTipo->setEnabled(false);
        // the model is fixed, not switched off: its caption stays enabled
        if (QWidget *rotulo = m_rotulos.value(cbxMTTipo))
            rotulo->setEnabled(true);
        edtMTPorta->setEnabled(false);
        edtMTID->setEnabled(true);
        cbxMTColunas->setEnabled(true);
        for (QWidget *w : {static_cast<QWidget *>(ckbMTDisplay), static_cast<QWidget *>(edtMTDisplayPorta), static_cast<QWidget *>(ckbMTBalanca),
                           static_cast<QWidget *>(edtMTBalancaPorta), static_cast<QWidget *>(cbxMTBalancaTipo)})
            w->setEnabled(false);
        // The rules below are for card sale or no microterminal and would undo the fixed model.
        return;
    }
    const bool wilbor = cartao && cbxMTTipo->currentIndex() == 1;
    cbxMTTipo->setEnabled(cartao);
    // If release mode had already disabled the combo, disabling it again sends no change event and
    // the filter does nothing. Going from release to "Não" would then leave the caption enabled,
    // so it is set here directly.
    if (QWidget *rotulo = m_rotulos.value(cbxMTTipo)) // it may have stayed on with the model fixed
        rotulo->setEnabled(cartao);
    // The port belongs to the first model. The ID, the columns and the devices below belong to the
    // second.
    edtMTPorta->setEnabled(cartao && cbxMTTipo->currentIndex() == 0);
    edtMTID->setEnabled(wilbor);
    cbxMTColunas->setEnabled(wilbor);
    ckbMTDisplay->setEnabled(wilbor);
    edtMTDisplayPorta->setEnabled(wilbor && ckbMTDisplay->isChecked());
    // The scale also needs the general setting, and its port and protocol open only once the box
    // is checked as well.
    const bool balanca = wilbor && configS(QStringLiteral("CFG_BALANCA"));
    ckbMTBalanca->setEnabled(balanca);
    edtMTBalancaPorta->setEnabled(balanca && ckbMTBalanca->isChecked());
    cbxMTBalancaTipo->setEnabled(balanca && ckbMTBalanca->isChecked());
}

// Builds the invoice range tab. The fields are closed until "Editar" is pressed, and the disabled
// button then serves as the sign that the range was opened, which ValidarFaixaFatura relies on.
void TfrmCadPDV::criarAbaExterior()
{
    QFormLayout *f = novaAba(QStringLiteral("Exterior"));
    edtParNumFatIni = numero(QStringLiteral("edtParNumFatIni"), 7);
    edtParNumFatFim = numero(QStringLiteral("edtParNumFatFim"), 7);
    edtParNumFatAtual = numero(QStringLiteral("edtParNumFatAtual"), 7);
    btnEditarFatura = new QPushButton(QStringLiteral("Editar"));
    btnEditarFatura->setObjectName(QStringLiteral("btnEditarFatura"));
    f->addRow(QStringLiteral("Nº Factura:"), edtParNumFatIni);
    f->addRow(QStringLiteral("à"), edtParNumFatFim);
    f->addRow(QStringLiteral("Atual:"), edtParNumFatAtual);
    f->addRow(btnEditarFatura);
    connect(btnEditarFatura, &QPushButton::clicked, this, [this] { btnEditarFaturaClick(); });
    for (auto [coluna, e] : {std::pair{QStringLiteral("PDV_PARNUMFATINI"), edtParNumFatIni}, std::pair{QStringLiteral("PDV_PARNUMFATFIM"), edtParNumFatFim},
                             std::pair{QStringLiteral("PDV_PARNUMFATATUAL"), edtParNumFatAtual}}) {
        QLineEdit *ed = e;
        ligarValor(coluna, [ed] { return numeroOuNulo(ed); },
                   [this, ed](const SqlValue &v) {
                       // Shown closed: the range is opened on purpose, with "Editar".
                       ed->setText(textoOuVazio(v));
                       ed->setEnabled(false);
                       // Each of the three loaders closes its own field and frees the button, so
                       // loading another terminal ends an edit of the range that was under way.
                       btnEditarFatura->setEnabled(true);
                   });
        // Closes the field from the start as well, before a record has been loaded.
        ed->setEnabled(false);
    }
}

void TfrmCadPDV::btnEditarFaturaClick()
{
    if (!btnEditarFatura->isEnabled())
        return;
    // Has to come before the fields are opened: loading the record runs the bindings above, and
    // these close the range again.
    if (cEstadoTabela == QLatin1Char('B'))
        AnalisarModoTabela(false);
    if (cEstadoTabela == QLatin1Char('B'))
        return;
    for (QLineEdit *e : {edtParNumFatIni, edtParNumFatFim, edtParNumFatAtual})
        e->setEnabled(true);
    // From here on the range is checked on saving, until a load or NovoRegistro enables the button
    // again.
    btnEditarFatura->setEnabled(false);
    edtParNumFatIni->setFocus();
}

// Adds the two code fields with a search button and a name beside them, one to the counter tab and
// one to the card tab. An empty name beside a typed code means that the code has not been looked
// up yet; eventFilter uses that to decide whether leaving the field starts a validation.
void TfrmCadPDV::criarPesquisasAutoAtendimento(QFormLayout *balcao, QFormLayout *cartao)
{
    edtFinalizadorNome = new QLineEdit;
    edtFinalizadorNome->setObjectName(QStringLiteral("edtFinalizadorNome"));
    edtFinalizadorNome->setReadOnly(true);
    btnPesqFinalizador = new QPushButton(QStringLiteral("[F2]"));
    btnPesqFinalizador->setObjectName(QStringLiteral("btnPesqFinalizador"));
    // The button takes no focus, so clicking it does not count as leaving the field and starts no
    // validation before the search list opens.
    btnPesqFinalizador->setFocusPolicy(Qt::NoFocus);
    auto *linha = new QHBoxLayout;
    linha->addWidget(edtFinalizador);
    linha->addWidget(btnPesqFinalizador);
    linha->addWidget(edtFinalizadorNome, 1);
    // Rows 0 to 2 are the kiosk type and the two column counts, so index 3 puts this row below
    // them and above the checkboxes.
    balcao->insertRow(3, QStringLiteral("Finalizador Eletrônico:"), linha);
    connect(btnPesqFinalizador, &QPushButton::clicked, this, [this] { PesquisarFinalizador(); });
    // textEdited reports typing and not setText, so the name is dropped when the operator changes
    // the code but not when the program writes it.
    connect(edtFinalizador, &QLineEdit::textEdited, edtFinalizadorNome, &QLineEdit::clear);

    edtProdutoAuto = numero(QStringLiteral("edtProdutoAuto"), 9);
    edtProdutoAutoNome = new QLineEdit;
    edtProdutoAutoNome->setObjectName(QStringLiteral("edtProdutoAutoNome"));
    edtProdutoAutoNome->setReadOnly(true);
    btnPesqProduto = new QPushButton(QStringLiteral("[F2]"));
    btnPesqProduto->setObjectName(QStringLiteral("btnPesqProduto"));
    btnPesqProduto->setFocusPolicy(Qt::NoFocus);
    linha = new QHBoxLayout;
    linha->addWidget(edtProdutoAuto);
    linha->addWidget(btnPesqProduto);
    linha->addWidget(edtProdutoAutoNome, 1);
    cartao->addRow(QStringLiteral("Produto:"), linha);
    connect(btnPesqProduto, &QPushButton::clicked, this, [this] { PesquisarProduto(); });
    // A typed change makes the validated product void at once, name, code and level together. What
    // is saved comes from the two numbers, so the old product cannot be stored under a newly typed
    // code.
    connect(edtProdutoAuto, &QLineEdit::textEdited, this, [this] {
        edtProdutoAutoNome->clear();
        iProdutoAuto = 0;
        iNivelAuto = 0;
    });
    // Product and level are saved only for the product kiosk and a validated product; in other
    // cases both columns become NULL, even if a code is still in the field.
    ligarValor(
        QStringLiteral("PRO_CODIGOAUTOATENDIMENTO"),
        [this] { return cbxAutoAtendimento->currentIndex() == 1 && iProdutoAuto > 0 ? SqlValue(iProdutoAuto) : SqlValue(); },
        [this](const SqlValue &v) {
            iProdutoAuto = v.isNull() || v.asInteger() < 1 ? 0 : int(v.asInteger());
            // The level is reset here and set by the binding below, so the level has to be loaded
            // after the product, or it would be lost.
            iNivelAuto = 0;
            edtProdutoAuto->setText(iProdutoAuto > 0 ? QString::number(iProdutoAuto) : QString());
            edtProdutoAutoNome->clear();
        });
    // A level below 1 is raised to 1 when it is saved.
    ligarValor(
        QStringLiteral("PNI_NIVELAUTOATENDIMENTO"),
        [this] { return cbxAutoAtendimento->currentIndex() == 1 && iProdutoAuto > 0 ? SqlValue(qMax(1, iNivelAuto)) : SqlValue(); },
        [this](const SqlValue &v) { iNivelAuto = v.isNull() ? 0 : int(v.asInteger()); });

    // Both dialogs are called through members, so ValidarProdutoAutoAtendimento depends on the two
    // functions and not on the dialog classes.
    escolherSubProduto = [](const PedidoSubProduto &p) { return TfrmSubProduto::BuscarSubProduto(p); };
    escolherNivel = [](int loja, int produto) { return TfrmBuscarNivel::BuscarNivel(loja, produto, false, 0); };
    for (QWidget *w : {edtFinalizador, edtFinalizadorNome, edtProdutoAuto})
        w->installEventFilter(this);
}

void TfrmCadPDV::PesquisarFinalizador()
{
    if (!edtFinalizador->isEnabled())
        return;
    // The search returns its result in this list, in the order given here: position 1 is the code
    // that is used below.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("FIN_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Finalizador"),
                                  {{QStringLiteral("Nome"), QStringLiteral("FIN_NOME")}, {QStringLiteral("Código"), QStringLiteral("FIN_CODIGO")}},
                                  {{QStringLiteral("FIN_NOME"), QStringLiteral("Nome"), {}, false}, {QStringLiteral("FIN_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADFINALIZADOR"), QStringLiteral("LOJ_CODIGO = :LOJ AND FIN_ATIVO = 'S' AND FIN_TEF = 'CRT'"),
                                  {{QStringLiteral("LOJ"), SqlValue(loja())}}))
        return;
    edtFinalizador->setText(chave[1].Valor.trimmed());
    edtFinalizador->setFocus();
    // Goes on as if Enter had been pressed in the field: the code is validated, its name shown and
    // the focus moved on.
    enterEm(edtFinalizador);
}

// An empty code is accepted here; whether one is required depends on the kiosk type and is decided
// in ValidarGravacao. Callers use the result to stay on the field after a refusal.
bool TfrmCadPDV::ValidarFinalizador()
{
    const QString t = edtFinalizador->text().trimmed();
    if (t.isEmpty()) {
        edtFinalizadorNome->clear();
        return true;
    }
    // One message covers a missing and an inactive payment method, because the lookup gives no
    // value in either case.
    const auto nome = RegrasPDV::NomeFinalizadorEletronico(ModuloAtual(), loja(), t.toInt());
    if (!nome) {
        edtFinalizadorNome->clear();
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Finalizador não cadastrado ou inativo."));
        focarAba(QStringLiteral("Venda Balcão"), edtFinalizador);
        return false;
    }
    edtFinalizadorNome->setText(*nome);
    return true;
}

void TfrmCadPDV::PesquisarProduto()
{
    if (!edtProdutoAuto->isEnabled())
        return;
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("PRO_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Produto"),
                                  {{QStringLiteral("Descrição"), QStringLiteral("PRO_DESCRICAO")}, {QStringLiteral("Código"), QStringLiteral("PRO_CODIGO")}},
                                  {{QStringLiteral("PRO_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("PRO_UNIDADE"), QStringLiteral("Unidade"), {}, false},
                                   {QStringLiteral("PRO_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADPRODUTO"), QStringLiteral("LOJ_CODIGO = :LOJ AND PRO_ATIVO = 'S'"),
                                  {{QStringLiteral("LOJ"), SqlValue(loja())}}))
        return;
    edtProdutoAuto->setText(chave[1].Valor.trimmed());
    // setText does not emit textEdited, so the old name is cleared here by hand.
    edtProdutoAutoNome->clear();
    edtProdutoAuto->setFocus();
    // This does more than look up the product: for a valid one the Enter path runs on to the save,
    // or to "Editar" when the invoice tab is in front.
    enterEm(edtProdutoAuto);
}

// The common end of a refused product. Product and level are forgotten so that the earlier ones
// cannot be saved, and the field is enabled so that it can take the focus.
bool TfrmCadPDV::produtoInvalido(const QString &texto)
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto);
    iProdutoAuto = 0;
    iNivelAuto = 0;
    edtProdutoAuto->setEnabled(true);
    btnPesqProduto->setEnabled(true);
    focarAba(QStringLiteral("Venda Cartão"), edtProdutoAuto);
    return false;
}

// Looks up the typed product, settles sub-product and price level, and writes the result to
// iProdutoAuto and iNivelAuto, from which it is saved. It runs on loading, on Enter, on leaving
// the field and on saving. Whether the level is asked depends on which of these it is.
bool TfrmCadPDV::ValidarProdutoAutoAtendimento()
{
    // The other kiosk types have no product, and a code left in the field is not looked at.
    if (cbxAutoAtendimento->currentIndex() != 1)
        return true;
    const QString t = edtProdutoAuto->text().trimmed();
    // Empty counts as valid, so the operator can pass through the field. ValidarGravacao refuses
    // the save later, because iProdutoAuto is 0.
    if (t.isEmpty()) {
        iProdutoAuto = 0;
        iNivelAuto = 0;
        edtProdutoAutoNome->clear();
        return true;
    }
    bool ok = false;
    const int codigo = t.toInt(&ok);
    // Text that is no number or does not fit an int fails the conversion and is refused like a
    // zero.
    if (!ok || codigo <= 0)
        return produtoInvalido(QStringLiteral("Código inválido."));
    TMDCore &md = ModuloAtual();
    // Where the store works with head-office sale types, a product taken off the tab-card sale is
    // no kiosk product either.
    std::optional<int> tipoCartao;
    // Without either setting the value stays empty, and the product is searched without regard to
    // a sale type.
    if (configS(QStringLiteral("CFG_TIPOVENDAABERTURA")) || configS(QStringLiteral("CFG_TIPOVENDAPDV")))
        tipoCartao = MDIdentity(md).gi_CodiVendSiteCart;
    const auto produto = RegrasPDV::BuscarProdutoAutoAtendimento(md, loja(), codigo, tipoCartao);
    if (!produto)
        return produtoInvalido(QStringLiteral("Produto não cadastrado."));
    int escolhido = produto->codigo;
    QString nome = produto->descricao;
    // A product with sub-products opens the selection. Leaving it without a choice keeps the main
    // product, which the request marks as not mandatory.
    if (produto->filho > 0) {
        PedidoSubProduto pedido;
        pedido.TipoVenda = tvCartao;
        pedido.TipoVendaManual = tvNone;
        pedido.LOJ_CODIGO = loja();
        pedido.PRO_CODIGOPRINCIPAL = produto->codigo;
        pedido.PRO_DESCRICAO = produto->descricao;
        pedido.ProdutoPrincipalObrigatorio = false;
        if (const auto sub = escolherSubProduto(pedido); sub && sub->PRO_CODIGO > 0) {
            escolhido = sub->PRO_CODIGO;
            nome = sub->DESC_PRODUTO.trimmed();
        }
    }
    // A product already validated keeps the level chosen for it (the save validates it again), and
    // so does the product of a terminal being shown: the stored level is kept, not reset to 1, for
    // a later save of the terminal left unchanged would otherwise store level 1 and silently change
    // the price the kiosk sells at.
    int nivel = escolhido == iProdutoAuto && iNivelAuto > 0 ? iNivelAuto : 1;
    // The level is asked while the operator is in the field or has just left it, so neither
    // loading a terminal nor saving from another field opens the list. Example: stored product 120
    // with level 3 is loaded again and keeps 3. Typing 121 has set both numbers to 0, so it starts
    // at level 1 until another is chosen.
    if (!configS(QStringLiteral("CFG_UMNIVEL")) && (edtProdutoAuto->hasFocus() || m_saindoProduto)) {
        const auto n = escolherNivel(loja(), escolhido);
        // Leaving the level list without a choice refuses the product as a whole rather than
        // taking a level nobody picked.
        if (!n)
            return produtoInvalido(QStringLiteral("Código inválido."));
        nivel = n->PNI_NIVEL;
        // The level's description is added to the name on the screen, so "Suco" with level
        // "Grande" reads "Suco/Grande".
        if (!n->PNI_DESCRICAO.trimmed().isEmpty())
            nome += QLatin1Char('/') + n->PNI_DESCRICAO.trimmed();
    }
    // The fields and numbers are written together at the end, once nothing can be refused any
    // more. With a sub-product the code typed is replaced by the code chosen.
    iProdutoAuto = escolhido;
    iNivelAuto = nivel;
    edtProdutoAuto->setText(QString::number(escolhido));
    edtProdutoAutoNome->setText(nome);
    return true;
}

// Also marks options that are locked at the moment; GravarRegistro removes those whose sale type
// is unchecked or locked. The waiter option is marked only on a waiter terminal.
void TfrmCadPDV::MarcarTodos(bool marcar)
{
    for (QCheckBox *c : {ckbTouchLogin, ckbTouchVdBalcao, ckbTouchVdDelivery, ckbTouchVdMesa, ckbTouchVdCartao, ckbTouchVdManual, ckbTouchSangria,
                         ckbTouchSuprimento, ckbTouchOperacional})
        c->setChecked(marcar);
    ckbGarcomTouch->setChecked(marcar && (ckbTerminalGarcom->isChecked() || ckbTLGCartao->isChecked()));
}

// The page becomes the parent of the layout and of the fields added to it. Other methods rely on
// that when they get from a field to its tab through parentWidget.
QFormLayout *TfrmCadPDV::novaAba(const QString &titulo)
{
    auto *w = new QWidget;
    auto *f = new QFormLayout(w);
    pgcAbas->addTab(w, titulo);
    return f;
}

// Compares the visible title, so the callers have to use exactly the text given to novaAba. The
// result is -1 if there is no such tab.
int TfrmCadPDV::indiceAba(const QString &titulo) const
{
    for (int i = 0; i < pgcAbas->count(); ++i)
        if (pgcAbas->tabText(i) == titulo)
            return i;
    return -1;
}

void TfrmCadPDV::focarAba(const QString &titulo, QWidget *campo)
{
    // Opens the tab before the focus is set, because a field on a hidden page cannot take it. With
    // an unknown title the tab stays as it is.
    if (const int i = indiceAba(titulo); i >= 0)
        pgcAbas->setCurrentIndex(i);
    if (campo)
        campo->setFocus();
}

void TfrmCadPDV::ligarCaminhoEnter()
{
    // A stop that enterEm handles works only if the form filters the keys of that control. Others
    // get the filter where they are built. ckbBalTelaSec is found by its name, so renaming it
    // would put a null pointer into this list.
    for (QWidget *w : std::initializer_list<QWidget *>{cbxImpressoraGaveta, ckbDisplay, cbxDisBitsParada, ckbTouchOperacional, ckbTouchVdManual,
                                                        edtTVS[9], cbxBalAutoAtend, findChild<QCheckBox *>(QStringLiteral("ckbBalTelaSec")),
                                                        ckbMesNaoFechar, cbxAutoAtendimento})
        w->installEventFilter(this);
}

// Moves to a field if it can be reached, and says whether it did. The callers join several calls
// with ||, so the first field that is enabled and on a visible tab wins.
bool TfrmCadPDV::irPara(QWidget *campo)
{
    if (!campo || !campo->isEnabled())
        return false;
    for (QWidget *w = campo; w; w = w->parentWidget())
        if (const int i = pgcAbas->indexOf(w); i >= 0) {
            // A field can be enabled while its tab is hidden or disabled. Refusing it here leads
            // the Enter path past such tabs.
            if (!pgcAbas->isTabVisible(i) || !pgcAbas->isTabEnabled(i))
                return false;
            pgcAbas->setCurrentIndex(i);
        }
    campo->setFocus();
    return true;
}

// Decides where Enter leads from a field whose next stop is not simply the next control. True
// means the key was handled, which includes a refused value, where the focus has to stay; false
// leaves the key to the base form.
bool TfrmCadPDV::enterEm(QWidget *campo)
{
    // Tells whether the operator came from the invoice tab, where the step after the product is
    // "Editar" and not the save.
    const bool exteriorNaFrente = pgcAbas->currentWidget() == edtParNumFatIni->parentWidget();
    auto depoisDoQuiosque = [this] {
        // The last stop: the invoice range where the store prints it, otherwise the save.
        if (irPara(btnEditarFatura))
            return true;
        btnSalvarClick();
        return true;
    };
    // The order of preference after the touch options: scale, then sale-type codes, then the
    // counter kiosk. In homologation mode the tabs of the last two are hidden, and irPara passes
    // them over.
    auto paraBalanca = [this] { return irPara(ckbBalanca) || irPara(edtTVS[0]) || irPara(cbxBalAutoAtend); };
    if (campo == cbxImpressoraGaveta)
        return irPara(ckbDisplay);
    // With the display off its settings are disabled, so the path skips them and goes on to the
    // microterminal.
    if (campo == ckbDisplay)
        return ckbDisplay->isChecked() ? irPara(cbxDisProtocolo) : irPara(rdbMTCartao);
    if (campo == cbxDisBitsParada)
        return irPara(rdbMTCartao);
    // The port is the last stop only when the ID is closed, that is, without the second model.
    // With the ID open the key is left to the base form.
    if ((campo == edtMTPorta && !edtMTID->isEnabled()) || campo == cbxMTBalancaTipo)
        return irPara(ckbGarcomTouch) || irPara(ckbTouchVdBalcao);
    // "Operacional" leads on by itself only if "NF. Manual", the next possible stop, is closed.
    if ((campo == ckbTouchOperacional && !ckbTouchVdManual->isEnabled()) || campo == ckbTouchVdManual)
        return paraBalanca();
    if (campo == edtTVS[9])
        return irPara(cbxBalAutoAtend);
    // Without a kiosk the column counts and the payment method are disabled, so the path falls
    // through to the table options.
    if (campo == cbxBalAutoAtend || campo->objectName() == QLatin1String("ckbBalTelaSec"))
        return irPara(edtColGrupo) || irPara(edtFinalizador) || irPara(ckbMesNaoFechParcial);
    if (campo == edtFinalizador) {
        // The message and the focus were handled by the validation. Returning true keeps the base
        // form from moving on to the next field.
        if (!ValidarFinalizador())
            return true;
        return irPara(edtFinalizadorNome);
    }
    if (campo == edtFinalizadorNome)
        return irPara(ckbMesNaoFechParcial) || irPara(ckbCarNaoFechar);
    if (campo == ckbMesNaoFechar)
        return irPara(ckbCarNaoFechar);
    // Without a product to enter, the kiosk type is the last field of the path.
    if (campo == cbxAutoAtendimento && !edtProdutoAuto->isEnabled())
        return depoisDoQuiosque();
    if (campo == edtProdutoAuto) {
        if (!ValidarProdutoAutoAtendimento())
            return true;
        if (exteriorNaFrente && irPara(btnEditarFatura))
            return true;
        // Enter on a valid product saves the terminal, as this is the last field to fill in.
        btnSalvarClick();
        return true;
    }
    return false;
}

// Runs after the focus has left the kiosk product, queued by eventFilter. For a valid product it
// goes on as Enter does, to "Editar" if the invoice tab is in front and otherwise to the save.
void TfrmCadPDV::SairProdutoAuto()
{
    // Some time passes between the event and this call, so the conditions are tested again: the
    // field may have been closed or emptied, or another path may have validated the product and
    // shown its name.
    if (!edtProdutoAuto->isEnabled() || edtProdutoAuto->text().trimmed().isEmpty() || !edtProdutoAutoNome->text().isEmpty())
        return;
    // The operator left the field: the level is asked as it is while the field has the focus.
    m_saindoProduto = true;
    const bool valido = ValidarProdutoAutoAtendimento();
    // Cleared at once, so that validations made later by loading or saving do not ask for the
    // level.
    m_saindoProduto = false;
    if (!valido)
        return;
    if (pgcAbas->currentWidget() == edtParNumFatIni->parentWidget() && irPara(btnEditarFatura))
        return;
    btnSalvarClick();
}

// Sees the events of the captions' fields and of the stops on the Enter path. The lookups on
// leaving a code field are queued, so that their messages and lists open after the focus change is
// complete. They start only while the name is empty, and not when the focus was lost to another
// window or a popup or was moved by program code.
bool TfrmCadPDV::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    // Keeps a caption in step with its field, whichever method changed it. Objects that are not
    // widgets give a null pointer, for which the map has no entry.
    if (e->type() == QEvent::EnabledChange)
        if (QWidget *rotulo = m_rotulos.value(w))
            rotulo->setEnabled(w->isEnabled());
    // Leaving the payment code looks it up; not when a message or list took the focus.
    if (w == edtFinalizador && e->type() == QEvent::FocusOut && !edtFinalizador->text().trimmed().isEmpty()
        && edtFinalizadorNome->text().isEmpty() && static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason && static_cast<QFocusEvent *>(e)->reason() != Qt::OtherFocusReason)
        QMetaObject::invokeMethod(this, [this] { (void)ValidarFinalizador(); }, Qt::QueuedConnection);
    // Leaving the kiosk product the same way validates it (once: a validated product shows its name).
    if (w == edtProdutoAuto && e->type() == QEvent::FocusOut && !edtProdutoAuto->text().trimmed().isEmpty()
        && edtProdutoAutoNome->text().isEmpty() && static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason && static_cast<QFocusEvent *>(e)->reason() != Qt::OtherFocusReason)
        QMetaObject::invokeMethod(this, [this] { SairProdutoAuto(); }, Qt::QueuedConnection);
    if (w && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Keys of the numeric pad carry the keypad modifier, so it is admitted too; otherwise the
        // Enter key there would not follow the path.
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) {
            // If enterEm has no stop for this field, the event goes on to the base form at the
            // end.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && enterEm(w))
                return true;
            if (k->key() == Qt::Key_F2 && (w == edtFinalizador || w == edtProdutoAuto)) {
                w == edtFinalizador ? PesquisarFinalizador() : PesquisarProduto();
                return true;
            }
            // A letter in the payment code goes on to its name.
            if (w == edtFinalizador && !k->text().isEmpty() && k->text()[0].isPrint() && !k->text()[0].isDigit()) {
                // The letter itself is used up: it only moves the focus to the name and is not
                // written anywhere.
                edtFinalizadorNome->setFocus();
                return true;
            }
        }
    }
    return CadastroDispositivo::eventFilter(o, e);
}

// Asks for what the chosen mode and model need. No microterminal passes at once, the first model
// needs a port, and the second model and production release need an ID and a column count.
bool TfrmCadPDV::ValidarMicroterminal()
{
    const bool baixa = rdbMTBaixaProducao->isChecked();
    if (!rdbMTCartao->isChecked() && !baixa)
        return true;
    if (!baixa && cbxMTTipo->currentIndex() < 0)
        return aviso(QStringLiteral("Selecione o tipo de Microterminal."), cbxMTTipo);
    // The first model is complete with a port of 1 or more. The ID, columns and devices are closed
    // for it and are not checked.
    if (!baixa && cbxMTTipo->currentIndex() == 0) {
        if (edtMTPorta->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Preencha o campo PORTA (COM) do Microterminal."), edtMTPorta);
        if (edtMTPorta->text().toInt() < 1)
            return aviso(QStringLiteral("PORTA (COM) do Microterminal inválida."), edtMTPorta);
        return true;
    }
    if (edtMTID->text().trimmed().isEmpty())
        return aviso(QStringLiteral("Preencha o número de identificação para o Microterminal."), edtMTID);
    if (cbxMTColunas->currentIndex() < 0)
        return aviso(QStringLiteral("Informe a quantidade de coluna para o Microterminal."), cbxMTColunas);
    // Release has no display or scale to check, but it uses the pager, whose address and system ID
    // are on another tab; aviso opens that tab.
    if (baixa) {
        // It calls the pager itself.
        if (edtPagerIP->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Preencha o número do IP do Pager para uso do Microterminal."), edtPagerIP);
        if (edtPagerSystemID->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Preencha a ID do sistema para chamada do Pager pelo Microterminal."), edtPagerSystemID);
        return true;
    }
    // The ports are required only for devices that are switched on. For the others the binding
    // saves 1 without asking.
    if (ckbMTDisplay->isChecked()) {
        if (edtMTDisplayPorta->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Preencha o campo PORTA DO DISPLAY (COM) do Microterminal."), edtMTDisplayPorta);
        if (edtMTDisplayPorta->text().toInt() < 0)
            return aviso(QStringLiteral("PORTA DO DISPLAY (COM) do Microterminal inválida."), edtMTDisplayPorta);
    }
    if (ckbMTBalanca->isChecked()) {
        if (edtMTBalancaPorta->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Preencha o campo PORTA DA BALANÇA (COM) do Microterminal."), edtMTBalancaPorta);
        if (edtMTBalancaPorta->text().toInt() < 0)
            return aviso(QStringLiteral("PORTA DA BALANÇA (COM) do Microterminal inválida."), edtMTBalancaPorta);
    }
    return true;
}

// Returns true if the save may go on, and may correct the current number on the way. The
// comparison itself is done in RegrasPDV; this method turns the result into a message or a
// question.
bool TfrmCadPDV::ValidarFaixaFatura()
{
    // Checked only once the range was opened with "Editar" and something was typed.
    if (btnEditarFatura->isEnabled())
        return true;
    const RegrasPDV::FaixaFatura faixa{edtParNumFatIni->text(), edtParNumFatFim->text(), edtParNumFatAtual->text()};
    // Three empty fields are accepted and saved as NULL, which is how a range is removed.
    if (faixa.inicial.trimmed().isEmpty() && faixa.final.trimmed().isEmpty() && faixa.atual.trimmed().isEmpty())
        return true;
    switch (RegrasPDV::ValidarFaixaFatura(faixa)) {
    case RegrasPDV::ResultadoFaixa::Valida:
        return true;
    case RegrasPDV::ResultadoFaixa::SemInicial:
        return aviso(QStringLiteral("Digite o número inicial de fatura válido para este caixa."), edtParNumFatIni);
    case RegrasPDV::ResultadoFaixa::SemFinal:
        return aviso(QStringLiteral("Digite o número final de fatura válido para este caixa."), edtParNumFatFim);
    case RegrasPDV::ResultadoFaixa::FinalAntesDoInicial:
        return aviso(QStringLiteral("O número final de fatura válido deve ser maior ou igual ao número inicial."), edtParNumFatIni);
    // This case gets no message but the question below. With a range of 100 to 200 and a current
    // number of 250, the offer is to continue with 100.
    case RegrasPDV::ResultadoFaixa::AtualForaDaFaixa:
        break;
    }
    const QString inicial = edtParNumFatIni->text().trimmed();
    if (Untfuncoes::Confirmar(QStringLiteral("O número atual de fatura deve estar no intervalo \rentre os números inicial e final. Deseja utilizar\r"
                                             "o número inicial %1?")
                                  .arg(inicial))) {
        // Writing the field is enough: the binding reads it when the row is saved, so the save
        // goes on with the corrected number.
        edtParNumFatAtual->setText(inicial);
        return true;
    }
    // When the offer is declined, the save stops and the cursor is put on the number to correct.
    focarAba(QStringLiteral("Exterior"), edtParNumFatAtual);
    return false;
}
