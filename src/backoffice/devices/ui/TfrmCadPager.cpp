#include "backoffice/devices/ui/TfrmCadPager.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/Untfuncoes_dialog.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The audit module of the pagers.
constexpr int ModuloPager = 29;
} // namespace

void TfrmCadPager::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Exibir<TfrmCadPager>(sFrmName, CampoControle);
}

TfrmCadPager::TfrmCadPager()
    : CadastroDispositivo(QStringLiteral("Cadastro de Pager"), QStringLiteral("CADPAGER"), QStringLiteral("PGE_CODIGO"), ModuloPager)
{
    setObjectName(QStringLiteral("frmCadPager"));
    edtCodigo()->setMaxLength(4);
    edtDescricao = adicionarTexto(QStringLiteral("PGE_DESCRICAO"), QStringLiteral("Descrição"), 40);
    EscolhaCatalogoVenda::Maiusculas(edtDescricao);
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"));
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    ckbAtivo->setChecked(true);
    adicionarCampo(QStringLiteral("PGE_ATIVO"), QString(), ckbAtivo);
    ligar(QStringLiteral("PGE_DESCRICAO"), edtDescricao, true);
    ligar(QStringLiteral("PGE_ATIVO"), ckbAtivo);

    btnAvancado = new QPushButton(QStringLiteral("Avançado [F8]"), this);
    btnAvancado->setObjectName(QStringLiteral("btnAvancado"));
    btnAvancado->setAutoDefault(false);
    pnlAvancado = new QGroupBox(QStringLiteral("Avançado"), this);
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *h = new QHBoxLayout(pnlAvancado);
    h->addWidget(new QLabel(QStringLiteral("Quantidade"), pnlAvancado));
    edtQuantidade = new QLineEdit(pnlAvancado);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    EscolhaCatalogoVenda::SoDigitos(edtQuantidade, 4);
    h->addWidget(edtQuantidade);
    btnExecutar = new QPushButton(QStringLiteral("Executar [F5]"), pnlAvancado);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    btnCancelarAvancado = new QPushButton(QStringLiteral("Cancelar [F6]"), pnlAvancado);
    btnCancelarAvancado->setObjectName(QStringLiteral("btnCancelarAvancado"));
    h->addWidget(btnExecutar);
    h->addWidget(btnCancelarAvancado);
    pnlAvancado->hide();
    if (layout()) {
        layout()->addWidget(btnAvancado);
        layout()->addWidget(pnlAvancado);
    }
    connect(btnAvancado, &QPushButton::clicked, this, [this] { btnAvancadoClick(); });
    connect(btnExecutar, &QPushButton::clicked, this, [this] { (void)Executar(); });
    connect(btnCancelarAvancado, &QPushButton::clicked, this, [this] { FecharAvancado(); });
    connect(edtQuantidade, &QLineEdit::returnPressed, this, [this] { (void)Executar(); });
}

QString TfrmCadPager::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe pager com o código %1. Deseja alterá-lo?").arg(codigo.trimmed());
}

void TfrmCadPager::NovoRegistro()
{
    ckbAtivo->setChecked(true);
}

QString TfrmCadPager::Descricao() const
{
    return edtDescricao->text().toUpper();
}

QString TfrmCadPager::TextoAuditoria(int cod, bool comAtivo) const
{
    QString t = QStringLiteral("%1 - %2").arg(cod).arg(Descricao());
    if (comAtivo)
        t += QStringLiteral(" - ") + (ckbAtivo->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    return t;
}

bool TfrmCadPager::Localizar()
{
    return LocalizarPor(QStringLiteral("Consulta de Pager"), {{QStringLiteral("Descrição"), QStringLiteral("PGE_DESCRICAO")}});
}

void TfrmCadPager::btnAvancadoClick()
{
    if (cEstadoTabela != QLatin1Char('B') || cbxLoja()->hasFocus())
        return;
    pnlAvancado->show();
    for (QWidget *w : {static_cast<QWidget *>(btnLocalizar()), static_cast<QWidget *>(btnIncluir()), static_cast<QWidget *>(btnSair()),
                       pnlCodigo(), pnlLoja(), static_cast<QWidget *>(btnAvancado)})
        w->setEnabled(false);
    edtQuantidade->clear();
    edtQuantidade->setFocus();
}

void TfrmCadPager::FecharAvancado()
{
    pnlAvancado->hide();
    btnAvancado->setEnabled(true);
    pnlLoja()->setEnabled(true);
    VoltarNavegacao();
}

bool TfrmCadPager::Executar()
{
    if (!pnlAvancado->isVisible())
        return false;
    if (iPermissao <= 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    const int quantidade = edtQuantidade->text().trimmed().toInt();
    if (quantidade <= 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Digite uma quantidade válida para incremento."));
        edtQuantidade->setFocus();
        return false;
    }
    TMDCore &md = ModuloAtual();
    const int lojaAtual = loja();
    const int contador = MDCounters(md).ExibirControle(lojaAtual, campoControle());
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), false, false, true);
    bool ok = true;
    QStringList criados;
    MDDatabase(md).IniciarTransacao(TMDDatabase::ibtPrincipal);
    for (int i = 1; i <= quantidade && ok; ++i) {
        const int cod = contador + i;
        ok = cod <= 9999
             && MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADPAGER (LOJ_CODIGO, PGE_CODIGO, PGE_ATIVO) VALUES (:LOJ, :COD, 'S')"), 0,
                                           TMDDatabase::ibtPrincipal, {{"LOJ", lojaAtual}, {"COD", cod}})
                    == TMDDatabase::rsOk;
        if (ok)
            criados << QString::number(cod);
    }
    if (ok)
        MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    else
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), false, false, false);
    if (ok) {
        // Audit and counter only for what the database kept.
        for (const QString &c : criados) {
            MDLogs(md).GravarLogBD(lojaAtual, ModuloPager, 1, c + QStringLiteral(" - "));
            (void)MDCounters(md).GerarControle(lojaAtual, campoControle(), c.toInt());
        }
    } else {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Erro ao gravar configuração."));
    }
    FecharAvancado();
    return ok;
}

void TfrmCadPager::keyPressEvent(QKeyEvent *e)
{
    if (pnlAvancado->isVisible()) {
        if (e->key() == Qt::Key_F5) {
            (void)Executar();
            return;
        }
        if (e->key() == Qt::Key_F6 || e->key() == Qt::Key_Escape) {
            FecharAvancado();
            return;
        }
        // The base's keys are off while the batch panel is shown.
        if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12)
            return;
    } else if (e->key() == Qt::Key_F8) {
        btnAvancadoClick();
        return;
    }
    CadastroDispositivo::keyPressEvent(e);
}

QWidget *TfrmCadPager::PrimeiroCampo() const
{
    return edtDescricao;
}

QWidget *TfrmCadPager::CampoSalvar() const
{
    return ckbAtivo;
}
