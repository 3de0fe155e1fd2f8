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

#include <QMap>
#include <tuple>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char *const ColunasTVS[10] = {"PDV_TVSBALCAO",    "PDV_TVSDELIVERY",    "PDV_TVSMESA",    "PDV_TVSCARTAO",
                                    "PDV_TVSMANBALCAO", "PDV_TVSMANDELIVERY", "PDV_TVSMANMESA", "PDV_TVSMANCARTAO",
                                    "PDV_TVSAPPDELIVERY", "PDV_TVSAPPTAKEOUT"};
const char *const RotulosTVS[10] = {"Venda Balcão", "Venda Delivery", "Venda Mesa", "Venda Cartão",
                                    "NF. Manual - Venda Balcão", "NF. Manual - Venda Delivery", "NF. Manual - Venda Mesa",
                                    "NF. Manual - Venda Cartão", "Zunt Food App - Venda Delivery", "Zunt Food App - Venda Take Out"};

bool configS(const QString &chave)
{
    return MDSettings->LerConfiguracao(chave).trimmed().toUpper() == QLatin1String("S");
}

QComboBox *combo(const QString &nome, const QStringList &itens)
{
    auto *c = new QComboBox;
    c->setObjectName(nome);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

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
    ligar(
        coluna,
        [c, letras, padrao] {
            const int i = c->currentIndex();
            return SqlValue(QString(i >= 0 && i < letras.size() ? letras[i] : padrao));
        },
        [c, letras](const SqlValue &v) {
            const QString t = v.isNull() ? QString() : v.asString().trimmed().toUpper();
            c->setCurrentIndex(t.isEmpty() ? -1 : int(letras.indexOf(t[0])));
        });
    Q_UNUSED(tela);
}

} // namespace

void TfrmCadPDV::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Exibir<TfrmCadPDV>(sFrmName, CampoControle);
}

QCheckBox *TfrmCadPDV::marca(QWidget *pai, const QString &nome, const QString &texto, const QString &coluna)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    if (!coluna.isEmpty())
        ligar(coluna, c);
    return c;
}

TfrmCadPDV::TfrmCadPDV()
    : CadastroDispositivo(QStringLiteral("Cadastro de PDV"), QStringLiteral("CADPDV"), QStringLiteral("PDV_CODIGO"), 3)
{
    setObjectName(QStringLiteral("frmCadPdv"));
    edtDescricao = adicionarTexto(QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição"), 20);
    ligar(QStringLiteral("PDV_DESCRICAO"), edtDescricao, true);

    auto *topo = new QWidget;
    auto *g = new QGridLayout(topo);
    ckbAtivo = marca(topo, QStringLiteral("ckbAtivo"), QStringLiteral("Ativo"), QStringLiteral("PDV_ATIVO"));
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
    ligarValor(
        QStringLiteral("PDV_CVALEFISCAL_TIPO"), [this] { return SqlValue(qMax(0, cbxCValeTipo->currentIndex())); },
        [this](const SqlValue &v) { cbxCValeTipo->setCurrentIndex(v.isNull() ? 0 : int(v.asInteger())); });
    cbxAberGaveta = combo(QStringLiteral("cbxAberGaveta"),
                          {QStringLiteral("Não Abrir"), QStringLiteral("Impressora Fiscal"), QStringLiteral("Impressora Não Fiscal")});
    auto ligarFn = [this](const QString &c, std::function<SqlValue()> v, std::function<void(const SqlValue &)> m) {
        ligarValor(c, std::move(v), std::move(m));
    };
    ligarLetras(this, QStringLiteral("PDV_ABERGAVETA"), cbxAberGaveta, QStringLiteral("NFR"), QLatin1Char('N'), ligarFn);
    cbxImpressoraGaveta = combo(QStringLiteral("cbxImpressoraGaveta"), {});
    ligarValor(
        QStringLiteral("IMP_CODIGO"),
        [this] {
            const int i = cbxImpressoraGaveta->currentIndex();
            if (cbxAberGaveta->currentIndex() == 2 && i >= 0 && i < m_impressoras.size())
                return SqlValue(m_impressoras[i].toInt());
            const int primeira = RegrasPDV::PrimeiraImpressora(ModuloAtual(), loja());
            return primeira > 0 ? SqlValue(primeira) : SqlValue();
        },
        [this](const SqlValue &v) { cbxImpressoraGaveta->setCurrentIndex(v.isNull() ? -1 : int(m_impressoras.indexOf(v.asString().trimmed()))); });
    cbxPainel = combo(QStringLiteral("cbxPainel"), {});
    ligarValor(
        QStringLiteral("PNL_CODIGO"),
        [this] {
            const int c = cbxPainel->currentData().toInt();
            return c > 0 ? SqlValue(c) : SqlValue();
        },
        [this](const SqlValue &v) {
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
    for (QCheckBox *c : ordem) {
        g->addWidget(c, lin / 3, lin % 3);
        ++lin;
    }
    lin = lin / 3;
    auto *fTopo = new QFormLayout;
    fTopo->addRow(QStringLiteral("Tipo do Contra-Vale:"), cbxCValeTipo);
    fTopo->addRow(QStringLiteral("Abertura de Gaveta:"), cbxAberGaveta);
    fTopo->addRow(QStringLiteral("Impressora Abrir Gaveta:"), cbxImpressoraGaveta);
    fTopo->addRow(QStringLiteral("Painel de Senha:"), cbxPainel);
    g->addLayout(fTopo, lin, 0, 1, 3);
    adicionarCampo(QString(), QString(), topo);

    pgcAbas = new QTabWidget;
    pgcAbas->setObjectName(QStringLiteral("pgcAbas"));
    auto aba = [this](const QString &titulo) {
        auto *w = new QWidget;
        w->setLayout(new QFormLayout);
        pgcAbas->addTab(w, titulo);
        return static_cast<QFormLayout *>(w->layout());
    };

    // Impressora Fiscal: the model is shown, not edited.
    QFormLayout *f = aba(QStringLiteral("Impressora Fiscal"));
    auto *lblEcf = new QLineEdit;
    lblEcf->setObjectName(QStringLiteral("lblMarcaEcf"));
    lblEcf->setReadOnly(true);
    f->addRow(QStringLiteral("Marca:"), lblEcf);
    ligarValor(QStringLiteral("PDV_ECF"), [] { return SqlValue(); }, [lblEcf](const SqlValue &v) {
        static const QMap<int, QString> marcas{{2, QStringLiteral("Bematech")}, {4, QStringLiteral("Bematech MP-20 FI II R (Restaurante)")},
                                               {1, QStringLiteral("Daruma")},   {3, QStringLiteral("Daruma FS 345 versão 1.11")},
                                               {5, QStringLiteral("Daruma FS 318 (Restaurante)")}, {8, QStringLiteral("Elgin")},
                                               {9, QStringLiteral("Epson")},    {7, QStringLiteral("Sweda")}};
        lblEcf->setText(marcas.value(v.isNull() ? 0 : int(v.asInteger())));
    });

    // NFC-e/S@T
    f = aba(QStringLiteral("NFC-e/S@T"));
    cbxTipoEmissao = combo(QStringLiteral("cbxTipoEmissao"), {QStringLiteral("NFC-e"), QStringLiteral("S@T"), QStringLiteral("NFC-e, contingência com S@T"),
                                                              QStringLiteral("S@T, contingência com NFC-e")});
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
    f->addRow(QStringLiteral("Tipo de Emissão:"), cbxTipoEmissao);
    f->addRow(ckbConfEspecifica);
    f->addRow(QStringLiteral("Endereço:"), edtQfxEndereco);
    f->addRow(QStringLiteral("Porta:"), edtQfxPorta);

    // TEF
    f = aba(QStringLiteral("TEF"));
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
    f = aba(QStringLiteral("Display"));
    ckbDisplay = marca(nullptr, QStringLiteral("ckbDisplay"), QStringLiteral("Utilizar display"), QStringLiteral("PDV_DISPLAY"));
    cbxDisProtocolo = combo(QStringLiteral("cbxDisProtocolo"), {});
    ligarValor(
        QStringLiteral("PDV_DISPROTOCOLO"),
        [this] {
            const int i = cbxDisProtocolo->currentIndex();
            return SqlValue(i >= 0 && i < m_displays.size() ? m_displays[i].toInt() : 0);
        },
        [this](const SqlValue &v) { cbxDisProtocolo->setCurrentIndex(v.isNull() ? -1 : int(m_displays.indexOf(v.asString().trimmed()))); });
    edtDisPorta = numero(QStringLiteral("edtDisPorta"), 2);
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
        QComboBox *cb = c;
        ligarValor(
            coluna, [cb] { return SqlValue(cb->currentIndex() < 0 ? 0 : cb->currentText().toInt()); },
            [cb](const SqlValue &v) { cb->setCurrentIndex(v.isNull() ? -1 : cb->findText(v.asString().trimmed())); });
    }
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

    // Pager
    f = aba(QStringLiteral("Pager"));
    cbxPagerMensagem = combo(QStringLiteral("cbxPagerMensagem"), {QStringLiteral("Flash1Sec"), QStringLiteral("Flash30Sec"),
                                                                  QStringLiteral("Glow15Times"), QStringLiteral("Flash5Min")});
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
    QComboBox *equipamento = combo(QStringLiteral("cbxPagerEquipamento"), {QStringLiteral("TA-7470")});
    equipamento->setCurrentIndex(0);
    f->addRow(QStringLiteral("Equipamento:"), equipamento);
    f->addRow(QStringLiteral("Mensagem:"), cbxPagerMensagem);
    f->addRow(QStringLiteral("Número IP:"), edtPagerIP);
    f->addRow(QStringLiteral("System ID:"), edtPagerSystemID);

    // TouchScreen
    f = aba(QStringLiteral("TouchScreen"));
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

    // Balança
    f = aba(QStringLiteral("Balança"));
    ckbBalanca = new QCheckBox(QStringLiteral("Utilizar Balança"));
    ckbBalanca->setObjectName(QStringLiteral("ckbBalanca"));
    ligarValor(
        QStringLiteral("PDV_BALANCA"), [this] { return SqlValue(ckbBalanca->isChecked() ? QStringLiteral("S") : QStringLiteral("N")); },
        [this](const SqlValue &v) {
            const QString t = v.isNull() ? QString() : v.asString().trimmed().toUpper();
            ckbBalanca->setChecked(t.isEmpty() || t == QLatin1String("S"));
        });
    cbxMarcaBalanca = combo(QStringLiteral("cbxMarcaBalanca"), {QStringLiteral("Outras"), QStringLiteral("Urano")});
    cbxPesoBalanca = combo(QStringLiteral("cbxPesoBalanca"), {QStringLiteral("Peso Bruto"), QStringLiteral("Peso Líquido")});
    for (auto [coluna, c] : {std::pair{QStringLiteral("PDV_MARCABALANCA"), cbxMarcaBalanca}, std::pair{QStringLiteral("PDV_PESOBALANCA"), cbxPesoBalanca}}) {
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
    f = aba(QStringLiteral("Códigos Venda Site"));
    for (int i = 0; i < 10; ++i) {
        QLineEdit *e = edtTVS[i] = new QLineEdit;
        e->setObjectName(QStringLiteral("edt") + QLatin1String(ColunasTVS[i]));
        e->setReadOnly(true);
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
    f = aba(QStringLiteral("Venda Balcão"));
    cbxBalAutoAtend = combo(QStringLiteral("cbxBalAutoAtend"), {QStringLiteral("Não"), QStringLiteral("Pré-Venda"), QStringLiteral("Venda")});
    ligarValor(
        QStringLiteral("PDV_BALTERMAUTOATENDIMENTO"),
        [this] { return SqlValue(QString(QStringLiteral("NPV")[qMax(0, cbxBalAutoAtend->currentIndex())])); },
        [this](const SqlValue &v) {
            const QString t = v.isNull() ? QStringLiteral("N") : v.asString().trimmed().toUpper();
            cbxBalAutoAtend->setCurrentIndex(t == QLatin1String("N") || t.isEmpty() ? 0 : t == QLatin1String("P") ? 1 : 2);
        });
    edtColGrupo = numero(QStringLiteral("edtColGrupo"), 1);
    edtColProduto = numero(QStringLiteral("edtColProduto"), 1);
    for (auto [coluna, e] : {std::pair{QStringLiteral("PDV_BALQTDCOLGRUPO"), edtColGrupo}, std::pair{QStringLiteral("PDV_BALQTDCOLPRODUTO"), edtColProduto}}) {
        QLineEdit *ed = e;
        ligarValor(
            coluna, [ed] { return SqlValue(ed->text().trimmed().isEmpty() ? 5 : ed->text().toInt()); },
            [ed](const SqlValue &v) { ed->setText(QString::number(v.isNull() ? 5 : int(v.asInteger()))); });
    }
    edtFinalizador = numero(QStringLiteral("edtFinalizador"), 4);
    ligarValor(
        QStringLiteral("FIN_CODIGOBALAUTOATEND"), [this] { return SqlValue(edtFinalizador->text().trimmed().toInt()); },
        [this](const SqlValue &v) {
            const int c = v.isNull() ? 0 : int(v.asInteger());
            edtFinalizador->setText(c < 1 ? QString() : QString::number(c));
        });
    f->addRow(QStringLiteral("Terminal de Auto-Atendimento:"), cbxBalAutoAtend);
    f->addRow(QStringLiteral("Grupos:"), edtColGrupo);
    f->addRow(QStringLiteral("Produtos:"), edtColProduto);
    f->addRow(QStringLiteral("Finalizador Eletrônico:"), edtFinalizador);
    for (auto [nome, texto, coluna] : {std::tuple{"ckbBalLinha2", "Exibir qtde. de produto e valor unitário", "PDV_BALCUPEXIBIRLINHA2"},
                                       std::tuple{"ckbBalAlterarQtde", "Permitir alterar a qtde. de produto", "PDV_BALPERMALTERARQTDE"},
                                       std::tuple{"ckbBalTotal", "Exibir valor total da venda", "PDV_BALEXIBIRTOTALVENDA"},
                                       std::tuple{"ckbBalCodigo", "Exibir código do produto", "PDV_BALEXIBIRCODPRODUTO"},
                                       std::tuple{"ckbBalTelaSec", "Exibir produtos em tela secundária", "PDV_BALEXIBIRPRODTELASEC"}})
        f->addRow(marca(nullptr, QLatin1String(nome), QString::fromUtf8(texto), QLatin1String(coluna)));

    // Venda Mesa
    f = aba(QStringLiteral("Venda Mesa"));
    ckbMesNaoFechParcial = marca(nullptr, QStringLiteral("ckbMesNaoFechParcial"), QStringLiteral("Não permitir o fechamento parcial (conferência de mesa)"),
                                 QStringLiteral("PDV_MESNAOPERMITIRFECHPARCIAL"));
    ckbMesNaoFechar = marca(nullptr, QStringLiteral("ckbMesNaoFechar"), QStringLiteral("Não permitir o fechamento da mesa"),
                            QStringLiteral("PDV_MESNAOPERMITIRFECHATO"));
    f->addRow(ckbMesNaoFechParcial);
    f->addRow(ckbMesNaoFechar);

    // Venda Cartão: the tab-card kiosk.
    f = aba(QStringLiteral("Venda Cartão"));
    cbxAutoAtendimento = combo(QStringLiteral("cbxAutoAtendimento"), {QStringLiteral("Não"), QStringLiteral("Terminal de Auto-Atendimento - Lançamento"),
                                                                      QStringLiteral("Terminal de Auto-Atendimento - Fechamento ")});
    ligarLetras(this, QStringLiteral("PDV_AUTOATENDIMENTO"), cbxAutoAtendimento, QStringLiteral("NLF"), QLatin1Char('N'), ligarFn);
    ckbCarNaoFechar = marca(nullptr, QStringLiteral("ckbCarNaoFechar"), QStringLiteral("Não permitir o fechamento"), QStringLiteral("PDV_CARNAOFECHAR"));
    ckbCarSelecionarSetor = marca(nullptr, QStringLiteral("ckbCarSelecionarSetor"), QStringLiteral("Selecionar setor de venda"),
                                  QStringLiteral("PDV_CARSELECIONARSETOR"));
    f->addRow(QStringLiteral("Auto-Atendimento:"), cbxAutoAtendimento);
    f->addRow(ckbCarNaoFechar);
    f->addRow(ckbCarSelecionarSetor);

    adicionarCampo(QString(), QString(), pgcAbas);

    // The rules follow the clicks.
    for (QCheckBox *c : {ckbTerminalGarcom, ckbTLGCartao})
        connect(c, &QCheckBox::clicked, this, [this] { RegrasGarcomAutoAtendimento(); });
    connect(cbxAutoAtendimento, &QComboBox::activated, this, [this] { RegrasGarcomAutoAtendimento(); });
    for (QCheckBox *c : {ckbVdBalcao, ckbVdDelivery, ckbVdMesa, ckbVdCartao, ckbVdManual, ckbVdCliente, ckbTEF, ckbDisplay, ckbBalanca,
                         ckbCValeFiscal, ckbConfEspecifica})
        connect(c, &QCheckBox::clicked, this, [this] { RegrasOpcoes(); });
    for (QComboBox *c : {cbxAberGaveta, cbxMarcaBalanca, cbxBalAutoAtend})
        connect(c, &QComboBox::activated, this, [this] { RegrasOpcoes(); });
    // A terminal never has both a pager and a panel.
    connect(cbxPainel, &QComboBox::activated, this, [this] {
        if (cbxPainel->currentData().toInt() > 0)
            ckbPager->setChecked(false);
    });
    connect(ckbPager, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            cbxPainel->setCurrentIndex(0);
    });
    connect(cbxLoja(), &QComboBox::activated, this, [this] { CarregarListasLoja(); });
}

void TfrmCadPDV::showEvent(QShowEvent *e)
{
    CadastroDispositivo::showEvent(e);
    TMDCore &md = ModuloAtual();
    edtPortaPinPad->setEnabled(MDIdentity(md).sTEF_SITEF == QLatin1String("S"));
    ckbDotz->setEnabled(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_FIDELIDADETIPO")).trimmed() == QLatin1String("1"));
    ckbCarSelecionarSetor->setEnabled(configS(QStringLiteral("CFG_TIPOVENDAPDV")));
    btnAlterarCodigos->setEnabled(configS(QStringLiteral("CFG_TIPOVENDAPDV")));
    if (MDConfigFiscal(md).gb_SISTHMLG) {
        // The homologated version does not offer these.
        for (QWidget *w : {static_cast<QWidget *>(ckbTerminalGarcom), static_cast<QWidget *>(ckbTLGCartao), static_cast<QWidget *>(ckbVdCliente),
                           static_cast<QWidget *>(ckbCValeFiscal), static_cast<QWidget *>(cbxCValeTipo), static_cast<QWidget *>(cbxAberGaveta),
                           static_cast<QWidget *>(cbxImpressoraGaveta), static_cast<QWidget *>(ckbPausaImpressao), static_cast<QWidget *>(ckbCallCenter)})
            w->setEnabled(false);
        for (const QString &t : {QStringLiteral("NFC-e/S@T"), QStringLiteral("TouchScreen"), QStringLiteral("Venda Balcão"),
                                 QStringLiteral("Códigos Venda Site"), QStringLiteral("Venda Cartão"), QStringLiteral("Venda Mesa")})
            for (int i = 0; i < pgcAbas->count(); ++i)
                if (pgcAbas->tabText(i) == t)
                    pgcAbas->setTabVisible(i, false);
    }
    CarregarListasLoja();
}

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
    cbxImpressoraGaveta->setCurrentIndex(-1);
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
    cbxPainel->addItem(QStringLiteral("0 - Nenhum"), 0);
    if (configS(QStringLiteral("CFG_TRABPAINELSENHA"))) {
        DataSetPtr ds;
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
    cbxPainel->setCurrentIndex(0);
}

void TfrmCadPDV::RegrasGarcomAutoAtendimento()
{
    const bool balanca = configS(QStringLiteral("CFG_BALANCA"));
    if (!balanca && cbxAutoAtendimento->currentIndex() == 1) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Utilização de Balança neste PDV desmarcada. Sistema deve estar configurado para "
                                                                      "trabalhar com Balança na Configuração Geral."));
        cbxAutoAtendimento->setCurrentIndex(0);
        ckbBalanca->setChecked(false);
        ckbBalanca->setEnabled(false);
        return;
    }
    const int kiosk = qMax(0, cbxAutoAtendimento->currentIndex());
    if (kiosk > 0) {
        // A kiosk sells on tab cards and is no waiter terminal.
        ckbVdCartao->setChecked(true);
        ckbTerminalGarcom->setChecked(false);
        ckbTLGCartao->setChecked(false);
    }
    const bool garcom = ckbTerminalGarcom->isChecked() || ckbTLGCartao->isChecked();
    if (garcom)
        cbxAutoAtendimento->setCurrentIndex(0);
    cbxAutoAtendimento->setEnabled(!garcom);
    const bool semKiosk = cbxAutoAtendimento->currentIndex() <= 0;
    ckbTerminalGarcom->setEnabled(semKiosk);
    ckbTLGCartao->setEnabled(semKiosk);
    for (QCheckBox *c : {ckbVdBalcao, ckbVdDelivery, ckbVdMesa, ckbVdCartao, ckbVdManual, ckbVdCliente})
        c->setEnabled(!garcom && semKiosk);
    if (cbxAutoAtendimento->currentIndex() == 1) {
        ckbBalanca->setChecked(true);
        ckbBalanca->setEnabled(false);
    } else {
        ckbBalanca->setEnabled(balanca);
    }
    RegrasOpcoes();
}

void TfrmCadPDV::RegrasOpcoes()
{
    const bool garcom = ckbTerminalGarcom->isChecked() || ckbTLGCartao->isChecked();
    const bool semKiosk = cbxAutoAtendimento->currentIndex() <= 0;
    ckbGarcomTouch->setEnabled(garcom && semKiosk);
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
        ckbTEFPadrao->setChecked(ckbTEF->isChecked());
        ckbTEFTecban->setChecked(false);
        ckbTEFHipercard->setChecked(false);
    } else {
        for (QCheckBox *c : {ckbTEFPadrao, ckbTEFTecban, ckbTEFHipercard})
            c->setEnabled(ckbTEF->isChecked());
    }
    cbxCValeTipo->setEnabled(ckbCValeFiscal->isChecked());
    cbxImpressoraGaveta->setEnabled(cbxAberGaveta->currentIndex() == 2);
    for (QWidget *w : {static_cast<QWidget *>(cbxDisProtocolo), static_cast<QWidget *>(edtDisPorta), static_cast<QWidget *>(cbxDisVelocidade),
                       static_cast<QWidget *>(cbxDisParidade), static_cast<QWidget *>(cbxDisBitsDados), static_cast<QWidget *>(cbxDisBitsParada)})
        w->setEnabled(ckbDisplay->isChecked());
    btnTestarDisplay->setEnabled(ckbDisplay->isChecked());
    cbxMarcaBalanca->setEnabled(ckbBalanca->isChecked());
    btnTestarBalanca->setEnabled(ckbBalanca->isChecked());
    // The Urano library gives one weight only, and its scale is tried on its own set-up.
    if (cbxMarcaBalanca->currentIndex() == 1) {
        cbxPesoBalanca->setCurrentIndex(-1);
        cbxPesoBalanca->setEnabled(false);
        btnTestarBalanca->setVisible(false);
    } else {
        cbxPesoBalanca->setEnabled(ckbBalanca->isChecked());
        btnTestarBalanca->setVisible(true);
    }
    const int bal = cbxBalAutoAtend->currentIndex();
    edtColGrupo->setEnabled(bal > 0);
    edtColProduto->setEnabled(bal > 0);
    edtFinalizador->setEnabled(bal == 2);
    edtQfxEndereco->setEnabled(ckbConfEspecifica->isChecked());
    edtQfxPorta->setEnabled(ckbConfEspecifica->isChecked());
}

void TfrmCadPDV::btnAlterarCodigosClick()
{
    if (cEstadoTabela == QLatin1Char('B'))
        AnalisarModoTabela(false);
    if (cEstadoTabela == QLatin1Char('B'))
        return;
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
    if (!btnTestarDisplay->isEnabled())
        return;
    if (cEstadoTabela == QLatin1Char('B'))
        AnalisarModoTabela(false);
    const int i = cbxDisProtocolo->currentIndex();
    RegrasPDV::TestarDisplay(ModuloAtual(), i >= 0 && i < m_displays.size() ? m_displays[i].toInt() : 0, edtDisPorta->text().trimmed(),
                             cbxDisVelocidade->currentText().toInt(), cbxDisParidade->currentText(), cbxDisBitsDados->currentText().toInt(),
                             cbxDisBitsParada->currentText().toInt());
}

void TfrmCadPDV::btnTestarBalancaClick()
{
    if (!btnTestarBalanca->isEnabled() || !btnTestarBalanca->isVisible())
        return;
    if (!RegrasPDV::TestarBalanca(cbxPesoBalanca->currentIndex()) && cbxPesoBalanca->currentIndex() < 0)
        cbxPesoBalanca->setFocus();
}

void TfrmCadPDV::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::NoModifier) {
        const QString aba = pgcAbas->tabText(pgcAbas->currentIndex());
        if (aba == QLatin1String("Display"))
            btnTestarDisplayClick();
        else if (aba == QLatin1String("Balança") && ckbBalanca->isChecked())
            btnTestarBalancaClick();
        return;
    }
    CadastroDispositivo::keyPressEvent(e);
}

void TfrmCadPDV::AnalisarModoTabela(bool Incluir)
{
    const QString texto = edtCodigo()->text().trimmed();
    if (!texto.isEmpty() && texto.toInt() >= 100) {
        DataSetPtr ds;
        const bool existe = MDDatabase->Consultar(QStringLiteral("SELECT PDV_CODIGO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :COD"), ds,
                                                  TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"COD", texto.toInt()}})
                                == TMDDatabase::rsOk
                            && !ds->IsEmpty();
        if (!existe) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não é permitido cadastrar PDV com código acima de 99."));
            if (edtCodigo()->hasFocus())
                edtCodigoEnter();
            else
                edtCodigo()->setFocus();
            return;
        }
    }
    CadastroDispositivo::AnalisarModoTabela(Incluir);
}

bool TfrmCadPDV::CarregarRegistro(int cod, bool &encontrado)
{
    if (!CadastroDispositivo::CarregarRegistro(cod, encontrado))
        return false;
    if (encontrado) {
        // The rules of the options shown, in the screen's order.
        RegrasGarcomAutoAtendimento();
        RegrasOpcoes();
    }
    return true;
}

void TfrmCadPDV::NovoRegistro()
{
    // What a code not yet registered starts with.
    ckbAtivo->setChecked(true);
    for (QCheckBox *c : {ckbVdBalcao, ckbVdDelivery, ckbVdMesa, ckbVdCartao, ckbVdManual, ckbVdCliente})
        c->setChecked(true);
    for (QCheckBox *c : {ckbTerminalGarcom, ckbTLGCartao, ckbTEF, ckbTEFPadrao, ckbTEFTecban, ckbTEFHipercard, ckbCValeFiscal, ckbCallCenter, ckbDisplay,
                         ckbEnviarTRP, ckbPager, ckbDotz, ckbPausaImpressao, ckbGarcomTouch, ckbTouchLogin, ckbTouchVdBalcao, ckbTouchVdDelivery,
                         ckbTouchVdMesa, ckbTouchVdCartao, ckbTouchVdManual, ckbTouchSangria, ckbTouchSuprimento, ckbTouchOperacional, ckbBalanca,
                         ckbConfEspecifica, ckbMesNaoFechParcial, ckbMesNaoFechar, ckbCarNaoFechar, ckbCarSelecionarSetor})
        c->setChecked(false);
    for (QCheckBox *c : findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^ckbBal[A-Z]"))))
        c->setChecked(false);
    cbxDisProtocolo->setCurrentIndex(cbxDisProtocolo->count() > 0 ? 0 : -1);
    edtDisPorta->setText(QStringLiteral("1"));
    cbxDisVelocidade->setCurrentIndex(cbxDisVelocidade->findText(QStringLiteral("9600")));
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
    if (cbxCValeTipo->currentIndex() < 0)
        cbxCValeTipo->setCurrentIndex(0);
    if (cbxMarcaBalanca->currentIndex() < 0)
        cbxMarcaBalanca->setCurrentIndex(0);
    if (cbxPesoBalanca->currentIndex() < 0)
        cbxPesoBalanca->setCurrentIndex(0);
    RegrasGarcomAutoAtendimento();
    RegrasOpcoes();
}

bool TfrmCadPDV::aviso(const QString &texto, QWidget *foco)
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto);
    for (QWidget *w = foco; w; w = w->parentWidget())
        if (const int i = pgcAbas->indexOf(w); i >= 0)
            pgcAbas->setCurrentIndex(i);
    foco->setFocus();
    return false;
}

bool TfrmCadPDV::ValidarGravacao()
{
    TMDCore &md = ModuloAtual();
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
    if (!RegrasPDV::LojaTemImpressora(md, loja())) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há nenhuma impressora cadastrada.\rSelecione o menu Cadastros -> Impressora e cadastre ao menos uma."));
        btnCancelarClick();
        return false;
    }
    if (ckbTEF->isChecked() && !ckbTEFPadrao->isChecked() && !ckbTEFTecban->isChecked() && !ckbTEFHipercard->isChecked())
        return aviso(QStringLiteral("Selecione qual o TEF que o PDV irá utilizar."), ckbTEFPadrao);
    if (ckbTerminalGarcom->isChecked() && !RegrasPDV::ExisteOutroNaoGarcom(md, loja(), codigo()))
        return aviso(QStringLiteral("Não será possível Salvar, pois não há nenhum PDV cadastrado que não seja Terminal de Garçom."), ckbTerminalGarcom);
    const int bal = cbxBalAutoAtend->currentIndex();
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
    if (cbxAutoAtendimento->currentIndex() > 0 && !RegrasPDV::ExisteOutroNaoAutoAtendimento(md, loja(), codigo()))
        return aviso(QStringLiteral("Não será possível Salvar, pois não há nenhum PDV cadastrado que não seja Terminal de Auto-Atendimento."),
                     cbxAutoAtendimento);
    if (ckbConfEspecifica->isChecked()) {
        if (edtQfxEndereco->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Favor informar o Endereço do Client QFX-e da NFC-e/S@T."), edtQfxEndereco);
        if (edtQfxPorta->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Favor informar a Porta do Client QFX-e da NFC-e/S@T."), edtQfxPorta);
    }
    if (configS(QStringLiteral("CFG_TIPOVENDAPDV")) && configS(QStringLiteral("CFG_ZUNTFOODAPP"))) {
        const QString msg = QStringLiteral("A loja está configurada para trabalhar com o tipo de entrega \"%1\" na integração com o Zunt Food. "
                                           "É necessário informar o tipo de venda site para este tipo de entrega.");
        if (configS(QStringLiteral("CFG_ZFDAPPDELIVERY")) && edtTVS[8]->text() == QLatin1String("0"))
            return aviso(msg.arg(QStringLiteral("Delivery")), edtTVS[8]);
        if (configS(QStringLiteral("CFG_ZFDAPPTAKEOUT")) && edtTVS[9]->text() == QLatin1String("0"))
            return aviso(msg.arg(QStringLiteral("Take Out")), edtTVS[9]);
    }
    if (edtColGrupo->text().trimmed().isEmpty())
        edtColGrupo->setText(QStringLiteral("5"));
    if (edtColProduto->text().trimmed().isEmpty())
        edtColProduto->setText(QStringLiteral("5"));
    return true;
}

bool TfrmCadPDV::GravarRegistro()
{
    // A touch sale option stays only with its sale type checked and enabled.
    const std::pair<QCheckBox *, QCheckBox *> touch[] = {{ckbTouchVdBalcao, ckbVdBalcao}, {ckbTouchVdDelivery, ckbVdDelivery},
                                                         {ckbTouchVdMesa, ckbVdMesa},     {ckbTouchVdCartao, ckbVdCartao},
                                                         {ckbTouchVdManual, ckbVdManual}};
    for (const auto &[t, v] : touch)
        if (!v->isChecked() || !v->isEnabled())
            t->setChecked(false);
    return CadastroDispositivo::GravarRegistro();
}

bool TfrmCadPDV::GravarJunto(int cod)
{
    return RegrasPDV::CopiarAliquotas(ModuloAtual(), loja(), cod);
}

bool TfrmCadPDV::ExcluirRegistro()
{
    if (!CadastroDispositivo::ExcluirRegistro())
        return false;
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
    return LocalizarPor(QStringLiteral("Consulta de PDV"), {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}}, true);
}
