#include "backoffice/catalogue/ui/TfrmCadGrupoProdutoTouch.h"
#include "core/EscolhaArquivo.h"

#include "backoffice/catalogue/ConfigVendaOrientada.h"
#include "backoffice/catalogue/ImagemCatalogo.h"
#include "backoffice/catalogue/ui/ListaCores.h"
#include "backoffice/catalogue/ui/TfrmCadTraducao.h"
#include "sale/model/VendaInterno.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/Untfuncoes_tela.h"

#include <QAction>
#include <QCheckBox>
#include <QPixmap>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The audit module of the touch-screen groups.
constexpr int ModuloGrupoTouch = 11;
// The colour a button holds for the save (its pending value), kept on the button: the last one set
// or chosen, against which a new choice is compared.
constexpr const char *PropriedadePendente = "corPendente";

// The fixed companion of a first background colour: the gradient's second colour.
QString corSugerida(const QString &cor, const QString &atual)
{
    const QColor primeira = ListaCores::Cor(cor);
    if (!primeira.isValid())
        return atual;
    const QColor segunda = ListaCores::Cor(atual);
    const QColor sugerida = Untfuncoes::SetColorSuggestion(segunda, primeira);
    return sugerida.isValid() && sugerida != segunda ? ImagemCatalogo::CorParaTexto(sugerida.rgb() & 0xFFFFFF, true) : atual;
}

QCheckBox *caixaGrupoTouch(const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

using VendaInterno::textoOuNulo;

} // namespace

void TfrmCadGrupoProdutoTouch::DefinirCor(QComboBox *c, const QString &texto)
{
    // A stored text that does not convert is shown as white.
    const QString t = texto.trimmed();
    const bool nenhuma = t.isEmpty() || t.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0;
    ListaCores::Definir(c, nenhuma || Cor(t).isValid() ? t : QStringLiteral("clWhite"));
    c->setProperty(PropriedadePendente, TextoCor(c));
}

QColor TfrmCadGrupoProdutoTouch::Cor(const QString &texto)
{
    return ListaCores::Cor(texto);
}

void TfrmCadGrupoProdutoTouch::atualizarPreview()
{
    desenharPreview(edtImagem->text().isEmpty() ? QString() : MDIdentity->sPathImagem + edtImagem->text());
}

void TfrmCadGrupoProdutoTouch::desenharPreview(const QString &imagem)
{
    const QColor de = Cor(TextoCor(ccbCOR1FUNDO)), ate = Cor(TextoCor(ccbCOR2FUNDO)), texto = Cor(TextoCor(ccbCORFONTEDESCRICAO));
    QString estilo = QStringLiteral("border: 1px solid #808080; padding: 4px;");
    // Without a first colour, or one that does not convert, no gradient is painted.
    if (de.isValid())
        estilo += QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);")
                      .arg(de.name(), (ate.isValid() ? ate : de).name());
    estilo += QStringLiteral("color: %1;").arg(texto.isValid() ? texto.name() : QStringLiteral("#000080"));
    const QPixmap figura = imagem.isEmpty() ? QPixmap() : QPixmap(imagem);
    if (!figura.isNull())
        estilo += QStringLiteral("border-image: url(%1);").arg(imagem);
    lblPreview->setStyleSheet(estilo);
    lblPreview->setText(QStringLiteral("%1\n%2").arg(edtCodigo()->text(), edtDescricaoMonitor->text()));
}

QString TfrmCadGrupoProdutoTouch::TextoCor(const QComboBox *c)
{
    const QString t = ListaCores::Valor(c);
    return t.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0 ? QString() : t;
}

void TfrmCadGrupoProdutoTouch::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    CatalogoVenda::RetaguardaEscopo retaguarda;
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadGrupoProdutoTouch frm;
    if (!PrepararLojas(frm, sFrmName))
        return;
    Untfuncoes::TelaAlphaBlend fundo;
    frm.exec();
}

TfrmCadGrupoProdutoTouch::TfrmCadGrupoProdutoTouch()
    : CadastroCatalogoVenda(QStringLiteral("Cadastro de Grupo de Produto Venda Orientada"))
{
    setObjectName(QStringLiteral("frmCadGrupoProdutoTouch"));
    definirTabela(QStringLiteral("CADGRUPOTOUCH"), QStringLiteral("GRT_CODIGO"));
    edtCodigo()->setToolTip(QStringLiteral("Digite o código do grupo de produto touch."));
    TMDCore &md = ModuloAtual();

    ckbAtivo = caixaGrupoTouch("ckbAtivo", QStringLiteral("Ativo"));
    adicionarCampo(QStringLiteral("GRT_ATIVO"), QStringLiteral("Ativo"), ckbAtivo);
    edtDescricaoMonitor = adicionarTexto(QStringLiteral("GRT_MDESCRICAO"), QStringLiteral("Descrição Monitor"), 40, true);
    edtDescricaoMonitor->setObjectName(QStringLiteral("edtDescricaoMonitor"));
    edtDescricaoPDA = adicionarTexto(QStringLiteral("GRT_PDESCRICAO"), QStringLiteral("Descrição PDA"), 40, true);
    edtDescricaoPDA->setObjectName(QStringLiteral("edtDescricaoPDA"));
    btnTraduzir = new QPushButton(QStringLiteral("Traduzir"), pnlCadastro());
    btnTraduzir->setObjectName(QStringLiteral("btnTraduzir"));
    qobject_cast<QFormLayout *>(pnlCadastro()->layout())->addRow(QString(), btnTraduzir);
    connect(btnTraduzir, &QPushButton::clicked, this, [this] { btnTraduzirClick(); });
    ckbExibirDescricaoAA = caixaGrupoTouch("ckbExibirDescricaoAA", QStringLiteral("Exibir descrição do grupo no Autoatendimento"));
    adicionarCampo(QStringLiteral("GRT_EXIBIRDESCR"), QStringLiteral("Autoatendimento"), ckbExibirDescricaoAA);
    ckbGRT_EXIBIRVALOR = caixaGrupoTouch("ckbGRT_EXIBIRVALOR", QStringLiteral("Exibir valor dos produtos no autoatendimento"));
    adicionarCampo(QStringLiteral("GRT_EXIBIRVALOR"), QStringLiteral("Autoatendimento"), ckbGRT_EXIBIRVALOR);
    flags.insert(QStringLiteral("GRT_ATIVO"), ckbAtivo);
    flags.insert(QStringLiteral("GRT_EXIBIRDESCR"), ckbExibirDescricaoAA);
    flags.insert(QStringLiteral("GRT_EXIBIRVALOR"), ckbGRT_EXIBIRVALOR);

    pgcGrupo = new QTabWidget(pnlCadastro());
    pgcGrupo->setObjectName(QStringLiteral("pgcGrupo"));
    const auto pagina = [this](const QString &titulo) {
        auto *w = new QWidget;
        pgcGrupo->addTab(w, titulo);
        return w;
    };
    // "Geral": the modules, the monitor's button and the PDA.
    QWidget *geral = pagina(QStringLiteral("Geral"));
    auto *gg = new QGridLayout(geral);
    const char *const modulos[][3] = {{"ckbVdBalcao", "Venda Balcão", "GRT_VDBALCAO"},
                                      {"ckbVdDelivery", "Venda Delivery", "GRT_VDDELIVERY"},
                                      {"ckbVdMesa", "Venda Mesa", "GRT_VDMESA"},
                                      {"ckbVdCartao", "Venda Cartão", "GRT_VDCARTAO"},
                                      {"ckbPDA", "PDA", "GRT_PDA"},
                                      {"ckbGRT_VDAUTOATEND", "Auto Atendimento", "GRT_VDAUTOATEND"}};
    int linha = 0;
    for (const auto &m : modulos) {
        auto *c = caixaGrupoTouch(m[0], QString::fromUtf8(m[1]));
        gg->addWidget(c, linha++, 0);
        flags.insert(QString::fromLatin1(m[2]), c);
    }
    auto *monitor = new QGroupBox(QStringLiteral("Configurações Monitor Touch Screen"), geral);
    monitor->setObjectName(QStringLiteral("gbxMonitorTouch"));
    auto *fm = new QFormLayout(monitor);
    edtPrioridade = new QLineEdit(monitor);
    edtPrioridade->setObjectName(QStringLiteral("edtPrioridade"));
    EscolhaCatalogoVenda::SoDigitos(edtPrioridade, 4);
    fm->addRow(QStringLiteral("Prioridade"), edtPrioridade);
    ccbCOR1FUNDO = ListaCores::Criar(nullptr, "ccbCOR1FUNDO");
    ccbCOR2FUNDO = ListaCores::Criar(nullptr, "ccbCOR2FUNDO");
    ccbCORFONTECODIGO = ListaCores::Criar(nullptr, "ccbCORFONTECODIGO");
    ccbCORFONTEDESCRICAO = ListaCores::Criar(nullptr, "ccbCORFONTEDESCRICAO");
    fm->addRow(QStringLiteral("Degradê  de"), ccbCOR1FUNDO);
    fm->addRow(QStringLiteral("até"), ccbCOR2FUNDO);
    fm->addRow(QStringLiteral("Cor do código"), ccbCORFONTECODIGO);
    fm->addRow(QStringLiteral("Cor do texto"), ccbCORFONTEDESCRICAO);
    auto *img = new QHBoxLayout;
    edtImagem = new QLineEdit(monitor);
    edtImagem->setObjectName(QStringLiteral("edtImagem"));
    edtImagem->setReadOnly(true);
    btAbrirImagem = new QPushButton(QStringLiteral("Imagem..."), monitor);
    btAbrirImagem->setObjectName(QStringLiteral("btAbrirImagem"));
    btExcluirImagem = new QPushButton(QStringLiteral("Remover"), monitor);
    btExcluirImagem->setObjectName(QStringLiteral("btExcluirImagem"));
    img->addWidget(edtImagem, 1);
    img->addWidget(btAbrirImagem);
    img->addWidget(btExcluirImagem);
    fm->addRow(QStringLiteral("Imagem"), img);
    lblPreview = new QLabel(monitor);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->setAlignment(Qt::AlignCenter);
    lblPreview->setMinimumSize(140, 70);
    fm->addRow(QStringLiteral("Pré visualização"), lblPreview);
    gg->addWidget(monitor, 0, 1, 6, 1);
    auto *pda = new QGroupBox(QStringLiteral("PDA"), geral);
    pda->setObjectName(QStringLiteral("gbxPDA"));
    auto *fp = new QFormLayout(pda);
    edtPPrioridade = new QLineEdit(pda);
    edtPPrioridade->setObjectName(QStringLiteral("edtPPrioridade"));
    EscolhaCatalogoVenda::SoDigitos(edtPPrioridade, 4);
    fp->addRow(QStringLiteral("Prioridade"), edtPPrioridade);
    gg->addWidget(pda, 6, 0, 1, 2);
    // "Composição" and "Combinação": the guided-sale roles per module.
    const char *sufixos[][2] = {{"VdBalcao", "VDBALCAO"}, {"VdDelivery", "VDDELIVERY"}, {"VdMesa", "VDMESA"},
                                {"VdCartao", "VDCARTAO"}, {"VDAUTOATEND", "VDAUTOATEND"}};
    const QString rotulos[] = {QStringLiteral("Venda Balcão"), QStringLiteral("Venda Delivery"), QStringLiteral("Venda Mesa"),
                               QStringLiteral("Venda Cartão"), QStringLiteral("Auto Atendimento")};
    for (const char *papel : {"Comp", "Comb"}) {
        QWidget *p = pagina(QLatin1String(papel) == QLatin1String("Comp") ? QStringLiteral("Composição") : QStringLiteral("Combinação"));
        auto *v = new QVBoxLayout(p);
        for (int i = 0; i < 5; ++i) {
            const QString nome = i < 4 ? QStringLiteral("ckb%1%2").arg(QLatin1String(papel), QLatin1String(sufixos[i][0]))
                                       : QStringLiteral("ckbGRT_%1%2").arg(QString::fromLatin1(papel).toUpper(),
                                                                          QLatin1String(sufixos[i][1]));
            auto *c = caixaGrupoTouch(nome.toLatin1().constData(), rotulos[i]);
            v->addWidget(c);
            flags.insert(QStringLiteral("GRT_%1%2").arg(QString::fromLatin1(papel).toUpper(), QLatin1String(sufixos[i][1])), c);
        }
        v->addStretch();
    }
    // "Funções": only where touch groups may carry a special function.
    m_pagFuncoes = new QWidget;
    auto *ff = new QFormLayout(m_pagFuncoes);
    ckbFuncEspecifica = caixaGrupoTouch("ckbFuncEspecifica", QStringLiteral("Trabalhar com função específica "));
    lkbFuncEspecifica = new QComboBox(m_pagFuncoes);
    lkbFuncEspecifica->setObjectName(QStringLiteral("lkbFuncEspecifica"));
    lkbFuncEspecifica->setEnabled(false);
    ff->addRow(ckbFuncEspecifica);
    ff->addRow(QStringLiteral("Função"), lkbFuncEspecifica);
    if (MDSettings(md).bCFG_GRUPOVOFUNCESPECIFICA) {
        pgcGrupo->addTab(m_pagFuncoes, QStringLiteral("Funções"));
    } else {
        m_pagFuncoes->setParent(this);
        m_pagFuncoes->hide();
    }
    // Under synchronisation the head office keeps the special function: the box and its lookup
    // stay disabled whatever the loaded group says.
    const bool sincronismo = MDConfigFiscal(md).gb_Sincronismo;
    ckbFuncEspecifica->setEnabled(!sincronismo);
    lkbFuncEspecifica->setEnabled(false);
    connect(ckbFuncEspecifica, &QCheckBox::toggled, lkbFuncEspecifica,
            [this, sincronismo](bool on) { lkbFuncEspecifica->setEnabled(on && !sincronismo); });
    static_cast<QFormLayout *>(pnlCadastro()->layout())->addRow(pgcGrupo);

    // With the guided-sale data kept at the head office the monitor's look is not edited here.
    monitor->setEnabled(!ConfigVendaOrientada::MantidaPelaMatriz());

    // The first background's companion colour becomes the second.
    for (QComboBox *c : {ccbCOR1FUNDO, ccbCOR2FUNDO, ccbCORFONTECODIGO, ccbCORFONTEDESCRICAO})
        connect(c, &QComboBox::activated, this, [this, c] {
            const QString anterior = c->property(PropriedadePendente).toString();
            if (ListaCores::Valor(c).isEmpty()) // "Outras..."
                DefinirCor(c, ListaCores::EscolherOutra(this));
            c->setProperty(PropriedadePendente, TextoCor(c));
            // Only a first colour that changed brings its companion: choosing the same one again
            // leaves a second colour the user picked alone.
            if (c == ccbCOR1FUNDO && TextoCor(c) != anterior)
                DefinirCor(ccbCOR2FUNDO, corSugerida(ListaCores::Valor(ccbCOR1FUNDO), ListaCores::Valor(ccbCOR2FUNDO)));
        });
    for (QComboBox *c : {ccbCOR1FUNDO, ccbCOR2FUNDO, ccbCORFONTECODIGO, ccbCORFONTEDESCRICAO})
        connect(c, &QComboBox::currentIndexChanged, this, &TfrmCadGrupoProdutoTouch::atualizarPreview);
    connect(edtDescricaoMonitor, &QLineEdit::textChanged, this, &TfrmCadGrupoProdutoTouch::atualizarPreview);
    connect(btAbrirImagem, &QPushButton::clicked, this, &TfrmCadGrupoProdutoTouch::escolherImagem);
    connect(btExcluirImagem, &QPushButton::clicked, edtImagem, &QLineEdit::clear);
    connect(edtImagem, &QLineEdit::textChanged, this, &TfrmCadGrupoProdutoTouch::atualizarPreview);
    // "Copiar para até": the second background takes the first.
    ccbCOR1FUNDO->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *copiar = new QAction(QStringLiteral("Copiar para até"), ccbCOR1FUNDO);
    copiar->setObjectName(QStringLiteral("actCopiarPara"));
    ccbCOR1FUNDO->addAction(copiar);
    connect(copiar, &QAction::triggered, this, [this] { DefinirCor(ccbCOR2FUNDO, ListaCores::Valor(ccbCOR1FUNDO)); });
    resize(760, 620);
}

QString TfrmCadGrupoProdutoTouch::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe grupo de produto com o código %1. Deseja alterá-lo?").arg(codigo);
}

void TfrmCadGrupoProdutoTouch::NovoRegistro()
{
    ckbAtivo->setChecked(true);
    // New groups start with a black-to-grey gradient.
    DefinirCor(ccbCOR1FUNDO, QStringLiteral("clBlack"));
    DefinirCor(ccbCOR2FUNDO, corSugerida(QStringLiteral("clBlack"), TextoCor(ccbCOR2FUNDO)));
}

QWidget *TfrmCadGrupoProdutoTouch::PrimeiroCampo() const
{
    return edtDescricaoMonitor;
}

void TfrmCadGrupoProdutoTouch::AjustarPermissao()
{
    iPermissao = ConfigVendaOrientada::NivelAcesso(iPermissao);
}

void TfrmCadGrupoProdutoTouch::LimparDados()
{
    TCadPadrao::LimparDados();
    for (QCheckBox *c : flags)
        c->setChecked(false);
    for (QLineEdit *e : {edtPrioridade, edtPPrioridade, edtImagem})
        e->clear();
    for (QComboBox *c : {ccbCOR1FUNDO, ccbCOR2FUNDO, ccbCORFONTECODIGO, ccbCORFONTEDESCRICAO})
        c->setCurrentIndex(0);
    ckbFuncEspecifica->setChecked(false);
    lkbFuncEspecifica->clear();
    pgcGrupo->setCurrentIndex(0);
}

void TfrmCadGrupoProdutoTouch::carregarFuncoes()
{
    lkbFuncEspecifica->clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FES_CODIGO, FES_DESCRICAO FROM CADFUNCAOESPECIFICA WHERE LOJ_CODIGO = "
                                                  ":LOJ AND FES_ATIVO = 'S' ORDER BY FES_DESCRICAO"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}})
        != TMDDatabase::rsOk)
        return;
    for (ds->First(); !ds->Eof(); ds->Next())
        lkbFuncEspecifica->addItem(ds->FieldByName(QStringLiteral("FES_DESCRICAO")).asString().trimmed(),
                                   int(ds->FieldByName(QStringLiteral("FES_CODIGO")).asInteger()));
}

bool TfrmCadGrupoProdutoTouch::CarregarRegistro(int cod, bool &encontrado)
{
    encontrado = false;
    QStringList colunas = flags.keys();
    DataSetPtr ds;
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT %1, GRT_MDESCRICAO, GRT_PDESCRICAO, GRT_MPRIORIDADE, GRT_PPRIORIDADE, GRT_MCORFUNDO, "
                           "GRT_MCORFUNDO2, GRT_MCORFONTEDESCRICAO, GRT_MCORFONTECODIGO, GRT_IMAGEMVENDA AS GRT_MIMAGEM, "
                           "GRT_FUNCAOESPECIFICA, FES_CODIGO FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = :LOJ AND GRT_CODIGO = :COD")
                .arg(colunas.join(QStringLiteral(", "))),
            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"COD", cod}})
        != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    if (!encontrado)
        return true;
    const auto campo = [&ds](const char *c) { return ds->FieldByName(QLatin1String(c)).asString().trimmed(); };
    for (auto it = flags.cbegin(); it != flags.cend(); ++it)
        it.value()->setChecked(ds->FieldByName(it.key()).asString().trimmed().toUpper() == QLatin1String("S"));
    edtDescricaoMonitor->setText(campo("GRT_MDESCRICAO"));
    edtDescricaoPDA->setText(campo("GRT_PDESCRICAO"));
    edtPrioridade->setText(campo("GRT_MPRIORIDADE"));
    edtPPrioridade->setText(campo("GRT_PPRIORIDADE"));
    DefinirCor(ccbCOR1FUNDO, campo("GRT_MCORFUNDO"));
    DefinirCor(ccbCOR2FUNDO, campo("GRT_MCORFUNDO2"));
    DefinirCor(ccbCORFONTEDESCRICAO, campo("GRT_MCORFONTEDESCRICAO"));
    DefinirCor(ccbCORFONTECODIGO, campo("GRT_MCORFONTECODIGO"));
    // The picture is kept only when its file is in this terminal's images folder.
    const QString imagem = campo("GRT_MIMAGEM");
    edtImagem->setText(!imagem.isEmpty() && QFile::exists(MDIdentity->sPathImagem + imagem) ? imagem : QString());
    if (!edtImagem->text().isEmpty()) {
        // Over a picture both texts are drawn white.
        DefinirCor(ccbCORFONTECODIGO, QStringLiteral("clWhite"));
        DefinirCor(ccbCORFONTEDESCRICAO, QStringLiteral("clWhite"));
    }
    if (pgcGrupo->indexOf(m_pagFuncoes) >= 0) {
        ckbFuncEspecifica->setChecked(campo("GRT_FUNCAOESPECIFICA") == QLatin1String("S"));
        carregarFuncoes();
        const int i = lkbFuncEspecifica->findData(int(ds->FieldByName(QStringLiteral("FES_CODIGO")).asInteger()));
        lkbFuncEspecifica->setCurrentIndex(i);
    }
    return true;
}

bool TfrmCadGrupoProdutoTouch::GravarRegistro()
{
    if (!ConfirmarGravacao())
        return false;
    TMDCore &md = ModuloAtual();
    const int lojaAtual = loja();
    const bool funcoes = pgcGrupo->indexOf(m_pagFuncoes) >= 0;
    SqlParams p{{"LOJ", lojaAtual},
                {"MDESCRICAO", edtDescricaoMonitor->text()},
                {"PDESCRICAO", edtDescricaoPDA->text()},
                {"MPRIORIDADE", edtPrioridade->text().trimmed().toInt()},
                {"PPRIORIDADE", edtPPrioridade->text().trimmed().toInt()},
                {"MCORFUNDO", textoOuNulo(TextoCor(ccbCOR1FUNDO))},
                {"MCORFUNDO2", textoOuNulo(TextoCor(ccbCOR2FUNDO))},
                {"MCORFONTEDESCRICAO", textoOuNulo(TextoCor(ccbCORFONTEDESCRICAO))},
                {"MCORFONTECODIGO", textoOuNulo(TextoCor(ccbCORFONTECODIGO))},
                {"IMAGEM", textoOuNulo(edtImagem->text())},
                {"FUNCAOESPECIFICA", funcoes && ckbFuncEspecifica->isChecked() ? QStringLiteral("S") : QStringLiteral("N")},
                {"FES", funcoes && lkbFuncEspecifica->currentIndex() >= 0 ? SqlValue(lkbFuncEspecifica->currentData().toInt())
                                                                          : SqlValue()}};
    QStringList colunas{QStringLiteral("GRT_MDESCRICAO"), QStringLiteral("GRT_PDESCRICAO"), QStringLiteral("GRT_MPRIORIDADE"),
                        QStringLiteral("GRT_PPRIORIDADE"), QStringLiteral("GRT_MCORFUNDO"), QStringLiteral("GRT_MCORFUNDO2"),
                        QStringLiteral("GRT_MCORFONTEDESCRICAO"), QStringLiteral("GRT_MCORFONTECODIGO"), QStringLiteral("GRT_MIMAGEM"),
                        QStringLiteral("GRT_IMAGEMVENDA"), QStringLiteral("GRT_FUNCAOESPECIFICA"), QStringLiteral("FES_CODIGO")};
    QStringList valores{QStringLiteral(":MDESCRICAO"), QStringLiteral(":PDESCRICAO"), QStringLiteral(":MPRIORIDADE"),
                        QStringLiteral(":PPRIORIDADE"), QStringLiteral(":MCORFUNDO"), QStringLiteral(":MCORFUNDO2"),
                        QStringLiteral(":MCORFONTEDESCRICAO"), QStringLiteral(":MCORFONTECODIGO"), QStringLiteral(":IMAGEM"),
                        QStringLiteral(":IMAGEM"), QStringLiteral(":FUNCAOESPECIFICA"), QStringLiteral(":FES")};
    int n = 0;
    for (auto it = flags.cbegin(); it != flags.cend(); ++it, ++n) {
        colunas << it.key();
        valores << QStringLiteral(":F%1").arg(n);
        p.emplace_back(QStringLiteral("F%1").arg(n), Untfuncoes::ValorCheck(it.value()));
    }
    const QString ativo = Untfuncoes::ValorCheck(ckbAtivo);
    bool ok = false;
    if (cEstadoTabela == QLatin1Char('I')) {
        const QString sql = QStringLiteral("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, %1) VALUES (:LOJ, :COD, %2)")
                                .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
        const int gravado = CatalogoVenda::InserirComProximoCodigo(codigo(), [&](int c) {
            if (c > 32767)
                return quint8(TMDDatabase::rsErro);
            SqlParams pc = p;
            pc.emplace_back(QStringLiteral("COD"), c);
            return MDDatabase(md).ExecutarSQL(sql, 3, TMDDatabase::ibtPrincipal, pc);
        });
        ok = gravado > 0;
        if (ok) {
            MDLogs(md).GravarLogBD(lojaAtual, ModuloGrupoTouch, 1, QStringLiteral("%1 - '%2'").arg(gravado).arg(ativo));
            (void)MDCounters(md).GerarControle(lojaAtual, campoControle(), gravado);
        }
    } else {
        QStringList sets;
        for (int i = 0; i < colunas.size(); ++i)
            sets << colunas[i] + QStringLiteral(" = ") + valores[i];
        p.emplace_back(QStringLiteral("COD"), codigo());
        ok = MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADGRUPOTOUCH SET %1 WHERE LOJ_CODIGO = :LOJ AND GRT_CODIGO = :COD")
                                .arg(sets.join(QStringLiteral(", "))),
                            3, TMDDatabase::ibtPrincipal, p)
             == TMDDatabase::rsOk;
        MDLogs(md).GravarLogBD(lojaAtual, ModuloGrupoTouch, 2, QStringLiteral("%1 - '%2'").arg(codigo()).arg(ativo));
    }
    CatalogoVenda::AtualizarVersaoDados();
    return ok;
}

bool TfrmCadGrupoProdutoTouch::ExcluirRegistro()
{
    // A group that products or guided-sale steps still use is kept (the database refuses).
    if (!CatalogoVenda::ExcluirRegistro(
            QStringLiteral("DELETE FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = :LOJ AND GRT_CODIGO = :COD"),
            {{"LOJ", loja()}, {"COD", codigo()}}))
        return false;
    TMDCore &md = ModuloAtual();
    MDLogs(md).GravarLogBD(loja(), ModuloGrupoTouch, 3, QStringLiteral("%1 - '%2'").arg(codigo()).arg(Untfuncoes::ValorCheck(ckbAtivo)));
    CatalogoVenda::AtualizarVersaoDados();
    return true;
}

void TfrmCadGrupoProdutoTouch::keyPressEvent(QKeyEvent *e)
{
    // Enter walks the pages: the PDA description opens "Geral", the PDA priority "Composição",
    // its last box "Combinação", whose last box saves.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && cEstadoTabela != QLatin1Char('B')) {
        QWidget *foco = focusWidget();
        const auto abrir = [this](int pagina, const char *coluna) {
            pgcGrupo->setCurrentIndex(pagina);
            flags.value(QLatin1String(coluna))->setFocus();
        };
        if (foco == edtDescricaoPDA)
            return abrir(0, "GRT_VDBALCAO");
        if (foco == edtPPrioridade)
            return abrir(1, "GRT_COMPVDBALCAO");
        if (foco == flags.value(QStringLiteral("GRT_COMPVDCARTAO")))
            return abrir(2, "GRT_COMBVDBALCAO");
        if (foco == flags.value(QStringLiteral("GRT_COMBVDCARTAO")))
            return btnSalvarClick();
    }
    CadastroCatalogoVenda::keyPressEvent(e);
}

bool TfrmCadGrupoProdutoTouch::Localizar()
{
    QString codigo_;
    if (!EscolhaCatalogoVenda::escolherGrupoTouch(loja(), codigo_)) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(codigo_);
    return true;
}

void TfrmCadGrupoProdutoTouch::escolherImagem()
{
    const QString arquivo = Untfuncoes::AbrirArquivo(QStringLiteral("Selecione um arquivo de imagem para o Grupo de Produto"), QString(),
                                                     QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp)"));
    if (!arquivo.isEmpty())
        (void)DefinirImagem(arquivo);
}

bool TfrmCadGrupoProdutoTouch::DefinirImagem(const QString &arquivo)
{
    if (ConfigVendaOrientada::MantidaPelaMatriz()) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    TMDCore &md = ModuloAtual();
    // The picture is kept by name in the images folder.
    const QFileInfo origem(arquivo);
    const QString nome = origem.fileName();
    const QString destino = MDIdentity(md).sPathImagem + nome;
    // The chosen file is shown at once, while the user still decides about a file of the same name.
    desenharPreview(origem.absoluteFilePath());
    if (origem.absoluteFilePath() != QFileInfo(destino).absoluteFilePath()) {
        if (QFile::exists(destino)
            && !Untfuncoes::Confirmar(QStringLiteral("Já existe uma imagem com o nome: %1, deseja sobrescrever o arquivo de imagem?")
                                          .arg(nome))) {
            // The group keeps its pending picture name, so the preview goes back to the picture
            // that name shows (or to the gradient, or to none): a preview without it would tell the
            // user the group has no picture while the save still writes it.
            atualizarPreview();
            return false;
        }
        QFile::remove(destino);
        if (!QFile::copy(arquivo, destino)) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível copiar a imagem para ") + destino);
            atualizarPreview();
            return false;
        }
    }
    edtImagem->setText(nome);
    DefinirCor(ccbCORFONTECODIGO, QStringLiteral("clWhite"));
    DefinirCor(ccbCORFONTEDESCRICAO, QStringLiteral("clWhite"));
    atualizarPreview();
    return true;
}

void TfrmCadGrupoProdutoTouch::btnTraduzirClick()
{
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        cEstadoTabela = QLatin1Char('B');
        EstadoBotao();
        edtCodigo()->setFocus();
        return;
    }
    TfrmCadTraducao::ExibirForm(QStringLiteral("CADGRUPOTOUCH"), edtDescricaoMonitor->text(), codigo());
}
