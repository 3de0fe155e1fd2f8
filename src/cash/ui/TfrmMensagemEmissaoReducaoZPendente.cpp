#include "cash/ui/TfrmMensagemEmissaoReducaoZPendente.h"

#include "cash/ui/TelaCaixa.h"
#include "core/ParteAtual.h"
#include "fiscal/ecf/Untecf.h"
#include "kit/Barras.h"
#include "kit/ShellHooks.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

class ModeloECFSemReducaoZ : public QAbstractTableModel
{
public:
    ModeloECFSemReducaoZ(std::vector<ECFSemReducaoZ> l, QObject *p) : QAbstractTableModel(p), linhas(std::move(l)) {}
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(linhas.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole || !i.isValid())
            return {};
        const ECFSemReducaoZ &e = linhas.at(size_t(i.row()));
        switch (i.column()) {
        case 0: return e.ECF_ECF;
        case 1: return e.ECF_NUMSERIE;
        case 2: return Untecf::EcfMarcaExtenso(e.ECF_CODIGO);
        case 3: return e.ECF_DESCRICAOMODELO.isEmpty() ? e.ECF_MODELO : e.ECF_DESCRICAOMODELO;
        case 4: return e.PDV_CODIGO;
        default: return e.MOVIMENTO;
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char *const nomes[] = {"ECF nº", "Número de Série", "Marca", "Modelo", "PDV", "Possui Venda"};
        return QString::fromUtf8(nomes[s]);
    }
    std::vector<ECFSemReducaoZ> linhas;
};

} // namespace

TfrmMensagemEmissaoReducaoZPendente::TfrmMensagemEmissaoReducaoZPendente(std::vector<ECFSemReducaoZ> lista, QWidget *parent)
    : QDialog(parent)
{
    auto *layout = TelaCaixa::IniciarTelaTouch(this, QStringLiteral("frmMensagemEmissaoReducaoZPendente"), QStringLiteral("ATENÇÃO"),
                                               QStringLiteral("ATENÇÃO"));
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(24, 12, 24, 12);
    auto *texto = new QLabel(QStringLiteral("\r\nNão há dados de Redução Z do(s) ECF listado(s) abaixo. \r\n\r\nPossivelmente não foi emitida a "
                                            "Redução Z. Neste caso, vá até o PDV onde se encontra cada ECF e emita a Redução Z (Módulo "
                                            "Fiscal --> Redução Z).")
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                             this);
    texto->setObjectName(QStringLiteral("lblMensagem"));
    texto->setWordWrap(true);
    QFont f = texto->font();
    f.setPointSize(13);
    texto->setFont(f);
    corpo->addWidget(texto);
    grdECF = new QTableView(this);
    grdECF->setObjectName(QStringLiteral("grdECF"));
    grdECF->setModel(new ModeloECFSemReducaoZ(std::move(lista), this));
    grdECF->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdECF->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdECF->setFocusPolicy(Qt::NoFocus);
    grdECF->horizontalHeader()->setStretchLastSection(true);
    grdECF->verticalHeader()->hide();
    corpo->addWidget(grdECF, 1);
    auto *pergunta = new QLabel(QStringLiteral("Deseja continuar o encerramento de dia mesmo assim?"), this);
    pergunta->setObjectName(QStringLiteral("lblPergunta"));
    pergunta->setFont(f);
    corpo->addWidget(pergunta);
    auto *botoes = new QHBoxLayout;
    btnSim = new QPushButton(QStringLiteral("Sim "), this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = new QPushButton(QStringLiteral("Não"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    botoes->addStretch(1);
    for (QPushButton *b : {btnSim, btnNao}) {
        b->setAutoDefault(false);
        b->setMinimumSize(150, 50);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    corpo->addLayout(botoes);
    layout->addLayout(corpo, 1);
    auto *rodape = new QWidget(this);
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    layout->addWidget(rodape);
    connect(btnSim, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNao, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmMensagemEmissaoReducaoZPendente::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    btnNao->setFocus();
}

void TfrmMensagemEmissaoReducaoZPendente::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: accept(); return;   // Enter answers "Sim "
    case Qt::Key_Escape: reject(); return;  // Esc answers "Não"
    case Qt::Key_F12: Untfuncoes::MenuFiscal(); return;
    default: QDialog::keyPressEvent(e);
    }
}

bool TfrmMensagemEmissaoReducaoZPendente::ExibirForm(const QDate &Data, int PDV)
{
    TMDCore &m = ModuloAtual();
    std::vector<ECFSemReducaoZ> lista;
    if (!ReducaoZPendente::Listar(m, Data, PDV, lista))
        return false;
    if (lista.empty())
        return true;
    TfrmMensagemEmissaoReducaoZPendente frm(lista);
    frm.setWindowState(Qt::WindowFullScreen);
    if (frm.exec() != QDialog::Accepted)
        return false;
    return ReducaoZPendente::Continuar(m, Data, lista);
}
