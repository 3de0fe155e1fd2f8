/*
 * Edits one product group per store: its description, shortcuts, priority, state, colours and
 * picture. AnalisarModoTabela turns the typed code into a mode held in cEstadoTabela, 'B' while no
 * record is open, 'E' for an existing group and 'I' for a new one, and salvar and excluir act on
 * that mode. Colours and picture live as pending texts (sCor1, sCor2, sCorDescricao, sCorCodigo,
 * sImagem) from which both the preview and the SQL are built, so the combos must be changed
 * through definirCor. voltar ends a record and returns to the code field.
 */
#include "backoffice/catalogue/ui/TfrmCadGrupoProduto.h"
#include "core/EscolhaArquivo.h"

#include "backoffice/catalogue/ui/ListaCores.h"
#include "backoffice/catalogue/CatalogoRetaguarda.h"
#include "backoffice/catalogue/ui/PesquisaGrupoProduto.h"
#include "core/Titulos.h"
#include "sale/model/VendaInterno.h"

#include "backoffice/catalogue/ImagemCatalogo.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/store/TMDLojas.h"
#include "core/TMDRetaguarda.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_mensagens.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

// Passing an invalid QColor as `padrao` lets the caller tell that the text names no colour, as
// corAlterada does; the preview passes a real colour and can paint without checking.
QColor cor(const QString &texto, const QColor &padrao)
{
    const QColor c = ListaCores::Cor(texto);
    return c.isValid() ? c : padrao;
}

QString valorCor(const QComboBox *c)
{
    return ListaCores::Valor(c);
}

// An empty text and clNone both mean that no colour was chosen: the preview then uses its default
// and salvar writes NULL.
bool definida(const QString &t)
{
    return !t.isEmpty() && t != QLatin1String("clNone");
}

using VendaInterno::textoOuNulo;

} // namespace

// Returns a reference to the one stored function, so assigning to it replaces the file dialog for
// every form in the process. A replacement has to return an empty text when nothing was chosen,
// since btAbrirImagemClick stops on that.
std::function<QString(QWidget *)> &TfrmCadGrupoProduto::escolherImagem()
{
    static std::function<QString(QWidget *)> f = [](QWidget *pai) {
        Q_UNUSED(pai); // the dialog belongs to the window at work
        return Untfuncoes::AbrirArquivo(QStringLiteral("Selecione um arquivo de imagem para o Grupo de Produto"), QString(),
                                        QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif)"));
    };
    return f;
}

TfrmCadGrupoProduto::TfrmCadGrupoProduto(QWidget *parent) : TCadPadrao(QStringLiteral("Cadastro de Grupo de Produto"), parent)
{
    setObjectName(QStringLiteral("frmCadGrupoProduto"));
    definirTabela(QStringLiteral("CADGRUPOPRODUTO"), QStringLiteral("GRP_CODIGO"));
    edtCodigo()->setToolTip(QStringLiteral("Digite o código do grupo de produto."));
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"));
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    adicionarCampo(QStringLiteral("GRP_ATIVO"), QStringLiteral("Situação"), ckbAtivo);
    dedDtDesat = new QLineEdit;
    dedDtDesat->setObjectName(QStringLiteral("dedDtDesat"));
    dedDtDesat->setReadOnly(true);
    dedDtDesat->setMaximumWidth(120);
    adicionarCampo(QStringLiteral("GRP_DTDESATIVACAO"), QStringLiteral("Data da desativação"), dedDtDesat, true,
                   QStringLiteral("Data da desativação"));
    edtDescricao = new QLineEdit;
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(40);
    Untfuncoes::Maiusculas(edtDescricao);
    adicionarCampo(QStringLiteral("GRP_DESCRICAO"), QStringLiteral("Descrição"), edtDescricao, true,
                   QStringLiteral("Digite a descrição. Exemplos: SECOS, LANCHES, BEBIDAS, etc."));
    ckbAtalho = new QCheckBox(QStringLiteral("Atalho"));
    ckbAtalho->setObjectName(QStringLiteral("ckbAtalho"));
    adicionarCampo(QStringLiteral("GRP_ATALHO"), QStringLiteral("Atalho"), ckbAtalho);
    ckbAtalhoPDA = new QCheckBox(QStringLiteral("Atalho PDA"));
    ckbAtalhoPDA->setObjectName(QStringLiteral("ckbAtalhoPDA"));
    adicionarCampo(QStringLiteral("GRP_ATALHOPDA"), QStringLiteral("Atalho PDA"), ckbAtalhoPDA, false,
                   QStringLiteral("Atalho para exibir o grupo no módulo de venda no PDA (Mendro Mobile)."));
    edtPrioridade = new QLineEdit;
    edtPrioridade->setObjectName(QStringLiteral("edtPrioridade"));
    edtPrioridade->setMaxLength(4);
    edtPrioridade->setValidator(new QIntValidator(0, 9999, edtPrioridade));
    edtPrioridade->setMaximumWidth(80);
    adicionarCampo(QStringLiteral("GRP_PRIORIDADE"), QStringLiteral("Prioridade"), edtPrioridade, false,
                   QStringLiteral("Zero é prioridade máxima"));

    auto *touch = new QGroupBox(QStringLiteral("Configurações Touch Screen"));
    auto *g = new QGridLayout(touch);
    ccbCOR1FUNDO = ListaCores::Criar(touch, "ccbCOR1FUNDO");
    ccbCOR2FUNDO = ListaCores::Criar(touch, "ccbCOR2FUNDO");
    ccbCORFONTECODIGO = ListaCores::Criar(touch, "ccbCORFONTECODIGO");
    ccbCORFONTEDESCRICAO = ListaCores::Criar(touch, "ccbCORFONTEDESCRICAO");
    g->addWidget(new QLabel(QStringLiteral("Degradê"), touch), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("de"), touch), 0, 1);
    g->addWidget(ccbCOR1FUNDO, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("até"), touch), 0, 3);
    g->addWidget(ccbCOR2FUNDO, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Cor do Código"), touch), 1, 0, 1, 2);
    g->addWidget(ccbCORFONTECODIGO, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Cor do Texto"), touch), 1, 3);
    g->addWidget(ccbCORFONTEDESCRICAO, 1, 4);
    auto *copiar = new QPushButton(QStringLiteral("Copiar para até"), touch);
    copiar->setObjectName(QStringLiteral("mnuCopiarPara"));
    copiar->setFocusPolicy(Qt::NoFocus);
    g->addWidget(copiar, 0, 5);
    btAbrirImagem = new QPushButton(QStringLiteral("Imagem..."), touch);
    btAbrirImagem->setObjectName(QStringLiteral("btAbrirImagem"));
    btLimparImagem = new QPushButton(QStringLiteral("Limpar imagem"), touch);
    btLimparImagem->setObjectName(QStringLiteral("btLimparImagem"));
    g->addWidget(btAbrirImagem, 2, 0, 1, 2);
    g->addWidget(btLimparImagem, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Pré visualização"), touch), 0, 6);
    imgPanel = new QLabel(touch);
    imgPanel->setObjectName(QStringLiteral("imgPanel"));
    imgPanel->setFixedSize(150, 102);
    imgPanel->setScaledContents(true);
    imgPanel->setStyleSheet(QStringLiteral("border: 1px solid #888;"));
    g->addWidget(imgPanel, 1, 6, 3, 1);
    lblCodigoPreVisualizar = new QLabel(imgPanel);
    lblCodigoPreVisualizar->setObjectName(QStringLiteral("lblCodigoPreVisualizar"));
    lblCodigoPreVisualizar->move(4, 2);
    lblDescricaoPreVisualizar = new QLabel(imgPanel);
    lblDescricaoPreVisualizar->setObjectName(QStringLiteral("lblDescricaoPreVisualizar"));
    lblDescricaoPreVisualizar->setGeometry(4, 80, 142, 20);
    static_cast<QFormLayout *>(pnlCadastro()->layout())->addRow(touch);

    // toggled also fires when code changes the box, so loading a record runs these handlers as
    // well; ativoAlterado uses m_carregando to tell the two apart.
    connect(ckbAtivo, &QCheckBox::toggled, this, [this] { ativoAlterado(); });
    connect(ckbAtalho, &QCheckBox::toggled, this, [this] { atalhoAlterado(); });
    connect(ckbAtalhoPDA, &QCheckBox::toggled, this, [this] { atalhoAlterado(); });
    connect(edtDescricao, &QLineEdit::textEdited, this, [this] { PreVisualizar(); });
    // activated fires for a user's choice only, even of the entry already selected, so the setting
    // of combos in definirCor does not come back into corAlterada.
    for (QComboBox *c : {ccbCOR1FUNDO, ccbCOR2FUNDO, ccbCORFONTECODIGO, ccbCORFONTEDESCRICAO})
        connect(c, &QComboBox::activated, this, [this, c] {
            const QString anterior = sCor1; // the pending first colour, before "Outras..." sets one
            if (valorCor(c).isEmpty()) // "Outras..."
                definirCor(c, ListaCores::EscolherOutra(this));
            corAlterada(c, anterior);
        });
    connect(copiar, &QPushButton::clicked, this, [this] {
        definirCor(ccbCOR2FUNDO, valorCor(ccbCOR1FUNDO));
        corAlterada(ccbCOR2FUNDO, sCor1);
    });
    connect(btAbrirImagem, &QPushButton::clicked, this, [this] { btAbrirImagemClick(); });
    connect(btLimparImagem, &QPushButton::clicked, this, [this] { btLimparImagemClick(); });
    // The save and delete of this screen replace the base's.
    disconnect(btnSalvar(), nullptr, this, nullptr);
    // With a null signal, disconnect removes all connections from the button to this form. Both
    // calls must therefore stay ahead of the connects below, which they would otherwise undo.
    disconnect(btnExcluir(), nullptr, this, nullptr);
    connect(btnSalvar(), &QPushButton::clicked, this, [this] { salvar(); });
    connect(btnExcluir(), &QPushButton::clicked, this, [this] { excluir(); });
    resize(760, 560);
}

void TfrmCadGrupoProduto::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    TMDCore &md = ModuloAtual();
    const bool criouRetaguarda = TMDRetaguarda::Criar(MDDatabase(md));
    // Releases the TMDRetaguarda only if this call created it, on each way out, including the
    // early return below. Being declared before the form, it is destroyed after it, so the form
    // never outlives what it may use.
    struct Liberar { bool c; ~Liberar() { if (c) TMDRetaguarda::Liberar(); } } liberar{criouRetaguarda};
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, sFrmName))
        return;
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadGrupoProduto f;
    f.cbxLoja()->addItems(lojas);
    f.cbxLoja()->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    // Only the box is hidden: ExibirDados still loads GRP_ATALHOPDA into it and salvar writes the
    // value back, so editing a group does not lose the flag.
    if (MDConfigFiscal(md).gb_SISTHMLG)
        f.ckbAtalhoPDA->setVisible(false);
    Untfuncoes::CriarTelaAlphaBlend();
    f.exec();
    Untfuncoes::FecharTelaAlphaBlend();
}

// The mode is set first because EstadoBotao and edtCodigoEnter are to run with no record open.
// Callers use this both after success and to abandon a refused or declined operation.
void TfrmCadGrupoProduto::voltar()
{
    cEstadoTabela = QLatin1Char('B');
    EstadoBotao();
    edtCodigo()->setFocus();
    edtCodigoEnter();
}

// m_carregando is raised around the whole reset: if the base unticks Ativo, the toggled signal
// must not make ativoAlterado write today's date into the emptied form.
void TfrmCadGrupoProduto::LimparDados()
{
    m_carregando = true;
    TCadPadrao::LimparDados();
    lblCodigoPreVisualizar->clear();
    lblDescricaoPreVisualizar->clear();
    lblCodigoPreVisualizar->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    lblDescricaoPreVisualizar->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    imgPanel->clear();
    imgPanel->setFixedHeight(102);
    for (QComboBox *c : {ccbCOR1FUNDO, ccbCOR2FUNDO, ccbCORFONTECODIGO, ccbCORFONTEDESCRICAO})
        definirCor(c, QStringLiteral("clNone"));
    sCor1.clear();
    sCor2.clear();
    sCorDescricao.clear();
    sCorCodigo.clear();
    sImagem.clear();
    // Set by hand because atalhoAlterado runs only when a shortcut box really changes; with both
    // already unticked no signal comes to disable the priority.
    edtPrioridade->setEnabled(false);
    dedDtDesat->setEnabled(false);
    m_carregando = false;
}

// Keeps the combo and its pending text in step. The value is read back from the combo instead of
// copying `texto`, so what is previewed and saved is what the list really holds. Any combo other
// than the first three counts as the description's.
void TfrmCadGrupoProduto::definirCor(QComboBox *cbx, const QString &texto)
{
    ListaCores::Definir(cbx, texto);
    const QString valor = valorCor(cbx);
    if (cbx == ccbCOR1FUNDO)
        sCor1 = valor;
    else if (cbx == ccbCOR2FUNDO)
        sCor2 = valor;
    else if (cbx == ccbCORFONTECODIGO)
        sCorCodigo = valor;
    else
        sCorDescricao = valor;
}

// `cor1Pendente` is the first colour as it stood before the choice; the caller has to take it
// beforehand because definirCor, used for "Outras...", already overwrites sCor1. Example: with red
// pending, choosing blue asks for a companion, while choosing red again skips the block and keeps
// the second colour.
void TfrmCadGrupoProduto::corAlterada(QComboBox *cbx, const QString &cor1Pendente)
{
    // Only a first colour that differs from the pending one brings its companion as the second
    // one: choosing the same first colour again leaves a second colour the user picked alone.
    if (cbx == ccbCOR1FUNDO && valorCor(cbx) != cor1Pendente) {
        const QColor atual2 = cor(sCor2, QColor());
        const QColor nova1 = cor(valorCor(cbx), QColor());
        if (nova1.isValid()) {
            // The suggestion depends on the current second colour and the new first one. rgb()
            // carries alpha in its top byte, so the mask below turns opaque red, 0xFFFF0000, into
            // 0xFF0000 before it becomes text.
            const QColor sugerida = Untfuncoes::SetColorSuggestion(atual2, nova1);
            if (sugerida.isValid() && sugerida != atual2)
                definirCor(ccbCOR2FUNDO, ImagemCatalogo::CorParaTexto(sugerida.rgb() & 0xFFFFFF, true));
        }
    }
    definirCor(cbx, valorCor(cbx));
    if (cEstadoTabela != QLatin1Char('B'))
        PreVisualizar();
}

// The priority is editable only with a shortcut. When neither box is ticked it is emptied, and
// salvar then stores 0, as toInt gives for an empty text.
void TfrmCadGrupoProduto::atalhoAlterado()
{
    const bool algum = ckbAtalho->isChecked() || ckbAtalhoPDA->isChecked();
    edtPrioridade->setEnabled(algum);
    if (!algum)
        edtPrioridade->clear();
}

void TfrmCadGrupoProduto::ativoAlterado()
{
    dedDtDesat->setEnabled(!ckbAtivo->isChecked());
    if (m_carregando)
        return;
    if (ckbAtivo->isChecked())
        dedDtDesat->clear();
    else
        dedDtDesat->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

bool TfrmCadGrupoProduto::ExibirDados(int cod)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT GRP_DESCRICAO, GRP_ATALHO, GRP_ATALHOPDA, GRP_PRIORIDADE, GRP_ATIVO, "
                                    "GRP_DTDESATIVACAO, GRP_CORFUNDO, GRP_MCORFUNDO2 AS GRP_CORFUNDO2, GRP_CORFONTEDESCRICAO, "
                                    "GRP_CORFONTECODIGO, GRP_IMAGEM FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :L AND GRP_CODIGO = :C"),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"C", cod}}) != TMDDatabase::rsOk)
        return false;
    m_carregando = true;
    if (ds->IsEmpty()) {
        ckbAtivo->setChecked(true);
        m_carregando = false;
        return false;
    }
    auto f = [&](const char *n) { return ds->FieldByName(QString::fromLatin1(n)).asString().trimmed(); };
    ckbAtivo->setChecked(f("GRP_ATIVO") == QLatin1String("S"));
    dedDtDesat->setText(ckbAtivo->isChecked() ? QString()
                                              : ds->FieldByName(QStringLiteral("GRP_DTDESATIVACAO")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    dedDtDesat->setEnabled(!ckbAtivo->isChecked());
    edtDescricao->setText(f("GRP_DESCRICAO"));
    ckbAtalho->setChecked(f("GRP_ATALHO") == QLatin1String("S"));
    ckbAtalhoPDA->setChecked(f("GRP_ATALHOPDA") == QLatin1String("S"));
    const bool algum = ckbAtalho->isChecked() || ckbAtalhoPDA->isChecked();
    edtPrioridade->setEnabled(algum);
    // Has to follow both shortcut boxes. With Atalho ticked from before and a row that has only
    // the PDA shortcut, unticking Atalho runs atalhoAlterado while both are off, which empties the
    // priority; a text set earlier would be lost.
    edtPrioridade->setText(algum ? f("GRP_PRIORIDADE") : QString());
    if (!f("GRP_CORFUNDO").isEmpty())
        definirCor(ccbCOR1FUNDO, f("GRP_CORFUNDO"));
    if (!f("GRP_CORFUNDO2").isEmpty())
        definirCor(ccbCOR2FUNDO, f("GRP_CORFUNDO2"));
    if (!f("GRP_CORFONTEDESCRICAO").isEmpty())
        definirCor(ccbCORFONTEDESCRICAO, f("GRP_CORFONTEDESCRICAO"));
    if (!f("GRP_CORFONTECODIGO").isEmpty())
        definirCor(ccbCORFONTECODIGO, f("GRP_CORFONTECODIGO"));
    const QString img = f("GRP_IMAGEM");
    if (!img.isEmpty() && QFileInfo::exists(ImagemCatalogo::Pasta() + img)) {
        sImagem = img;
        // A picture forces white captions, since mostrarImagem puts them on a dark background.
        // This must come after the stored font colours are loaded, or they would replace the
        // white; the white is also what a later save writes.
        definirCor(ccbCORFONTEDESCRICAO, QStringLiteral("clWhite"));
        definirCor(ccbCORFONTECODIGO, QStringLiteral("clWhite"));
    }
    m_carregando = false;
    PreVisualizar();
    return true;
}

// Redraws the sample button from the fields and pending texts, never from the database, so it
// shows unsaved changes. A picture takes precedence over the gradient, and the gradient is painted
// only with a first colour; without either the panel keeps its pixmap, which is why the methods
// that drop a picture clear it first.
void TfrmCadGrupoProduto::PreVisualizar()
{
    lblCodigoPreVisualizar->setText(edtCodigo()->text());
    lblDescricaoPreVisualizar->setText(edtDescricao->text());
    const QString fonteDesc = definida(sCorDescricao) ? cor(sCorDescricao, Qt::darkBlue).name() : QStringLiteral("navy");
    const QString fonteCod = definida(sCorCodigo) ? cor(sCorCodigo, Qt::darkBlue).name() : QStringLiteral("navy");
    const QString arquivo = ImagemCatalogo::Pasta() + sImagem;
    if (!sImagem.isEmpty() && QFileInfo::exists(arquivo)) {
        mostrarImagem(arquivo);
        return;
    }
    lblCodigoPreVisualizar->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(fonteCod));
    lblDescricaoPreVisualizar->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(fonteDesc));
    if (definida(sCor1)) {
        imgPanel->setFixedHeight(102);
        QPixmap p(imgPanel->width(), 102);
        const QColor c1 = cor(sCor1, Qt::white);
        // The first colour is the fallback for the second: when sCor2 gives no valid colour, both
        // ends are equal and the fill is flat.
        Untfuncoes::PaintGradient(p, c1, cor(sCor2, c1));
        imgPanel->setPixmap(p);
    }
}

void TfrmCadGrupoProduto::btAbrirImagemClick()
{
    // The typed code is resolved before the file is chosen: ExibirDados loads the group's own
    // picture and colours, and running it afterwards would overwrite the choice.
    if (cEstadoTabela == QLatin1Char('B'))
        AnalisarModoTabela(false);
    const QString arquivo = escolherImagem()(this);
    if (arquivo.isEmpty())
        return;
    const QString erro = ImagemCatalogo::Verificar(arquivo);
    if (!erro.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, erro);
        return;
    }
    // The chosen file is shown at once, while the user still decides about a file of the same name.
    mostrarImagem(arquivo);
    const QFileInfo fi(arquivo);
    const QString nome = fi.fileName();
    const QString pasta = ImagemCatalogo::Pasta();
    // canonicalPath resolves links and ".." so that two spellings of one folder compare equal. A
    // file picked from the picture folder itself is then neither confirmed nor copied onto itself.
    if (QDir(fi.absolutePath()).canonicalPath() != QDir(pasta).canonicalPath()) {
        if (QFileInfo::exists(pasta + nome)
            && !Untfuncoes::Confirmar(QStringLiteral("Já existe uma imagem com o nome: ") + nome
                                      + QStringLiteral(", deseja sobrescrever o arquivo de imagem?"))) {
            voltarImagemPendente();
            return;
        }
        if (!ImagemCatalogo::CopiarParaPasta(arquivo, nome)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível copiar a imagem para a pasta de imagens."));
            voltarImagemPendente();
            return;
        }
    }
    // Only the bare name is kept, as ImagemCatalogo::Pasta() is put in front of it wherever it is
    // used. It is set after the copy succeeded, so a refused or failed copy leaves the former name
    // pending.
    sImagem = nome;
    definirCor(ccbCORFONTEDESCRICAO, QStringLiteral("clWhite"));
    definirCor(ccbCORFONTECODIGO, QStringLiteral("clWhite"));
    if (cEstadoTabela != QLatin1Char('B'))
        PreVisualizar();
}

void TfrmCadGrupoProduto::mostrarImagem(const QString &arquivo)
{
    const QString fonteDesc = definida(sCorDescricao) ? cor(sCorDescricao, Qt::darkBlue).name() : QStringLiteral("navy");
    const QString fonteCod = definida(sCorCodigo) ? cor(sCorCodigo, Qt::darkBlue).name() : QStringLiteral("navy");
    imgPanel->setFixedHeight(80);
    imgPanel->setPixmap(QPixmap(arquivo)); // scaled to the panel
    lblCodigoPreVisualizar->setStyleSheet(QStringLiteral("color: %1; background: #404040;").arg(fonteCod));
    lblDescricaoPreVisualizar->setStyleSheet(QStringLiteral("color: %1; background: #404040;").arg(fonteDesc));
}

void TfrmCadGrupoProduto::voltarImagemPendente()
{
    // The group keeps its pending picture name, so the preview goes back to the picture that name
    // shows, or to the gradient, or to none, rather than always to the gradient: a preview without
    // the group's picture would tell the user the group has none while the save still writes it.
    imgPanel->clear();
    imgPanel->setFixedHeight(102);
    PreVisualizar();
}

void TfrmCadGrupoProduto::btLimparImagemClick()
{
    if (cEstadoTabela == QLatin1Char('B'))
        AnalisarModoTabela(false);
    imgPanel->clear();
    // Only the pending name goes: the file stays in the folder, where other groups may use it, and
    // the table changes when salvar writes NULL.
    sImagem.clear();
    if (cEstadoTabela != QLatin1Char('B'))
        PreVisualizar();
}

// `Incluir` tells that the user asked for a new group: it needs permission 2 or more at once, and
// a code already in use must be confirmed before it is edited. Without it an existing group opens
// directly, at a lower permission too, though salvar then refuses. bOk is true only when a record
// was opened.
void TfrmCadGrupoProduto::AnalisarModoTabela(bool Incluir)
{
    TMDCore &md = ModuloAtual();
    bOk = false;
    if (Incluir && iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        voltar();
        return;
    }
    if (edtCodigo()->text().trimmed().isEmpty())
        return;
    // Group codes are small integers: a longer code is refused rather than cut.
    if (codigo() < 1 || codigo() > 32767) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código inválido."));
        voltar();
        return;
    }
    if (ExibirDados(codigo())) {
        if (Incluir && !Untfuncoes::Confirmar(QStringLiteral("Já existe grupo de produto com o código %1. Deseja alterá-lo?")
                                                  .arg(codigo()))) {
            voltar();
            return;
        }
        cEstadoTabela = QLatin1Char('E');
    } else {
        // A code with no row can be created only without gb_Sincronismo and with permission 2 or
        // more. Synchronisation is tested first to pick the message, so its notice wins when both
        // apply.
        if (MDConfigFiscal(md).gb_Sincronismo || iPermissao <= 1) {
            if (MDConfigFiscal(md).gb_Sincronismo)
                CatalogoRetaguarda::Avisar(QStringLiteral("a inclusão de grupos de produtos"));
            else
                Untfuncoes::MensagemPermissaoNaoConcedida();
            voltar();
            return;
        }
        ckbAtivo->setChecked(true);
        cEstadoTabela = QLatin1Char('I');
    }
    bOk = true;
    EstadoBotao();
    // Under synchronisation the state and the description are locked and deleting is off, while
    // shortcuts, priority, colours and picture stay editable. These lines follow EstadoBotao so
    // that its general button states do not override them.
    ckbAtivo->setEnabled(!MDConfigFiscal(md).gb_Sincronismo);
    edtDescricao->setReadOnly(MDConfigFiscal(md).gb_Sincronismo);
    btnExcluir()->setEnabled(cEstadoTabela == QLatin1Char('E') && !MDConfigFiscal(md).gb_Sincronismo);
    if (ckbAtivo->isEnabled())
        ckbAtivo->setFocus();
    else
        edtDescricao->setFocus();
    PreVisualizar();
}

void TfrmCadGrupoProduto::salvar()
{
    TMDCore &md = ModuloAtual();
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        voltar();
        return;
    }
    if (codigo() < 1 || (cEstadoTabela != QLatin1Char('I') && cEstadoTabela != QLatin1Char('E')) || !CamposObrigatorios())
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a %1?").arg(Untfuncoes::DescEstadoTabela(cEstadoTabela)))) {
        voltar();
        return;
    }
    // A copy, because the insertion may move on to a higher code than the one typed.
    int cod = codigo();
    (void)Untfuncoes::ConfigurarProdutoSincronizado(QStringLiteral("N"));
    const bool ativo = ckbAtivo->isChecked();
    const QDate desat = QDate::fromString(dedDtDesat->text(), QStringLiteral("dd/MM/yyyy"));
    const int prioridade = edtPrioridade->text().trimmed().toInt();
    const QString descricao = edtDescricao->text().trimmed().toUpper();
    // Shared by both statements, which must therefore use the same parameter names. A colour that
    // is not chosen is bound as NULL, so clNone is never stored.
    auto cores = [&](SqlParams &p) {
        p.emplace_back(QStringLiteral("C1"), definida(sCor1) ? SqlValue(sCor1) : SqlValue());
        p.emplace_back(QStringLiteral("C2"), definida(sCor2) ? SqlValue(sCor2) : SqlValue());
        p.emplace_back(QStringLiteral("CD"), definida(sCorDescricao) ? SqlValue(sCorDescricao) : SqlValue());
        p.emplace_back(QStringLiteral("CC"), definida(sCorCodigo) ? SqlValue(sCorCodigo) : SqlValue());
        p.emplace_back(QStringLiteral("IMG"), textoOuNulo(sImagem));
    };
    quint8 r = TMDDatabase::rsErro;
    if (cEstadoTabela == QLatin1Char('I')) {
        for (;;) {
            // Rebuilt on each round because it holds `cod`. If 12 and 13 are taken, the group is
            // stored as 14, and the counter and the log below use 14. Only a duplicate key is
            // retried: success or another error ends the loop, as does 32767, the highest code
            // accepted.
            SqlParams p{{"L", loja()}, {"G", cod}, {"D", descricao}, {"P", prioridade},
                        {"A", Untfuncoes::ValorCheck(ckbAtalho)}, {"APDA", Untfuncoes::ValorCheck(ckbAtalhoPDA)},
                        {"ATV", ativo ? QStringLiteral("S") : QStringLiteral("N")}, {"DT", ativo ? SqlValue() : SqlValue(desat)}};
            cores(p);
            r = MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_PRIORIDADE, "
                                              "GRP_ATALHO, GRP_ATALHOPDA, GRP_ATIVO, GRP_DTDESATIVACAO, GRP_CORFUNDO, GRP_MCORFUNDO2, "
                                              "GRP_CORFONTEDESCRICAO, GRP_CORFONTECODIGO, GRP_IMAGEM) VALUES (:L, :G, :D, :P, :A, "
                                              ":APDA, :ATV, :DT, :C1, :C2, :CD, :CC, :IMG)"),
                               3, TMDDatabase::ibtPrincipal, p);
            if (r != TMDDatabase::rsChaveDuplicada || cod >= 32767)
                break;
            ++cod; // another terminal took the code: the next one
        }
        if (r == TMDDatabase::rsOk) {
            (void)MDCounters(md).GerarControle(loja(), QStringLiteral("GRP_CODIGO"), cod);
            MDLogs(md).GravarLogBD(loja(), 4, 1, QStringLiteral("%1 - %2").arg(cod).arg(descricao));
        }
    } else {
        SqlParams p{{"L", loja()}, {"G", cod}, {"P", prioridade}, {"A", Untfuncoes::ValorCheck(ckbAtalho)},
                    {"APDA", Untfuncoes::ValorCheck(ckbAtalhoPDA)}, {"ATV", ativo ? QStringLiteral("S") : QStringLiteral("N")},
                    {"DT", ativo ? SqlValue() : SqlValue(desat)}};
        cores(p);
        QString sets;
        // The description is bound only when the statement names it: under synchronisation :D is
        // absent from the text, and the stored description stays untouched.
        if (!MDConfigFiscal(md).gb_Sincronismo) {
            sets = QStringLiteral("GRP_DESCRICAO = :D, ");
            p.emplace_back(QStringLiteral("D"), descricao);
        }
        r = MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADGRUPOPRODUTO SET ") + sets
                               + QStringLiteral("GRP_PRIORIDADE = :P, GRP_ATALHO = :A, GRP_ATALHOPDA = :APDA, GRP_ATIVO = :ATV, "
                                                "GRP_DTDESATIVACAO = :DT, GRP_CORFUNDO = :C1, GRP_MCORFUNDO2 = :C2, "
                                                "GRP_CORFONTEDESCRICAO = :CD, GRP_CORFONTECODIGO = :CC, GRP_IMAGEM = :IMG "
                                                "WHERE LOJ_CODIGO = :L AND GRP_CODIGO = :G"),
                           3, TMDDatabase::ibtPrincipal, p);
        MDLogs(md).GravarLogBD(loja(), 4, 2, QStringLiteral("%1 - %2").arg(cod).arg(descricao));
    }
    Untfuncoes::AtualizarVersaoDados();
    // After an error the form stays in its mode with the entries intact, so the user can try
    // again.
    if (r == TMDDatabase::rsOk)
        voltar();
}

void TfrmCadGrupoProduto::excluir()
{
    TMDCore &md = ModuloAtual();
    // Synchronisation refuses the delete and leaves the record open, whereas missing permission
    // closes it through voltar.
    if (MDConfigFiscal(md).gb_Sincronismo) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        voltar();
        return;
    }
    if (codigo() < 1 || cEstadoTabela != QLatin1Char('E') || !Untfuncoes::Confirmar(QStringLiteral("Confirma Exclusão?"), false, 2))
        return;
    const SqlParams p{{"L", loja()}, {"G", codigo()}};
    // Products of the group keep it: the delete is refused, in the same transaction as the delete
    // so that no product can join the group in between. The products are looked for here rather
    // than left to the database's refusal: no key ties a product to its group, so the database
    // would delete the group and leave its products pointing at nothing.
    TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
    DataSetPtr ds;
    // FIRST 1 suffices, as one product is enough to refuse. Passing tr.componente() here and to
    // the DELETE is what puts both in the one transaction.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 PRO_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = :L AND GRP_CODIGO = :G"), ds,
                     tr.componente(), p) != TMDDatabase::rsOk)
        return;
    // The order of the || matters: with a product found, the DELETE is not run at all. Either
    // reason ends in the same rollback and message.
    if (!ds->IsEmpty()
        || MDDatabase(md).ExecutarSQL(QStringLiteral("DELETE FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :L AND GRP_CODIGO = :G"), 0,
                          tr.componente(), p) != TMDDatabase::rsOk) {
        tr.cancelar();
        Untfuncoes::MensagemFK();
        return;
    }
    tr.confirmar();
    // Log entry and counter come after the commit, so a refused delete leaves no trace in them.
    // The code and description are read from the form, which is why voltar comes last.
    MDLogs(md).GravarLogBD(loja(), 4, 3, QStringLiteral("%1 - %2").arg(codigo()).arg(edtDescricao->text().trimmed()));
    (void)MDCounters(md).GerarControle(loja(), QStringLiteral("GRP_CODIGO"),
                           MDDatabase(md).MaxCodigo(loja(), QStringLiteral("GRP_CODIGO"), QStringLiteral("CADGRUPOPRODUTO")), true);
    Untfuncoes::AtualizarVersaoDados();
    voltar();
}

void TfrmCadGrupoProduto::keyPressEvent(QKeyEvent *e)
{
    const bool semModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (semModificador && e->key() == Qt::Key_Escape) {
        // From the code to the store list, from the store list out; elsewhere, the code included
        // when the store list is out of reach, one control back ("Fechar [F7]" still leaves).
        if (edtCodigo()->hasFocus() && pnlLoja()->isVisible() && pnlLoja()->isEnabled())
            cbxLoja()->setFocus();
        else if (cbxLoja()->hasFocus())
            btnSairClick();
        else
            focusPreviousChild();
        return;
    }
    // Enter on either font colour combo starts the save itself and does not reach the base class;
    // salvar still asks for confirmation.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (ccbCORFONTECODIGO->hasFocus() || ccbCORFONTEDESCRICAO->hasFocus())) {
        salvar();
        return;
    }
    TCadPadrao::keyPressEvent(e);
}

// Puts the chosen code in the field and returns true; when the search gives none, false is
// returned and the typed code stays.
bool TfrmCadGrupoProduto::Localizar()
{
    const std::optional<QString> grupo = PesquisarGrupoProduto(loja(), false);
    if (!grupo)
        return false;
    edtCodigo()->setText(*grupo);
    return true;
}
