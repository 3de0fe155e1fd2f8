#include "exports/diarios/ui/TfrmExpProdTa.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/store/TMDLojas.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The synchronisation progress window, shown beside the screen while the file is made.
class JanelaProgressoTA : public QDialog, public ExportacaoProdutoTA::Progresso
{
public:
    explicit JanelaProgressoTA(QWidget *pai) : QDialog(pai)
    {
        setObjectName(QStringLiteral("frmComuSincAtuaProdAnda"));
        setWindowTitle(QStringLiteral("Sincronismo - Atualização de Produto"));
        auto *v = new QVBoxLayout(this);
        RxLabel1 = new QLabel(QStringLiteral("Por favor, aguarde..."), this);
        RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
        v->addWidget(RxLabel1);
        v->addWidget(new QLabel(QStringLiteral("Descrição do processo"), this));
        pnlStatus = new QLabel(this);
        pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
        pnlStatus->setFrameShape(QFrame::Panel);
        v->addWidget(pnlStatus);
        pgbAndamento = new QProgressBar(this);
        pgbAndamento->setObjectName(QStringLiteral("pgbAndamento"));
        pgbAndamento->setRange(0, 100);
        v->addWidget(pgbAndamento);
        auto *h = new QHBoxLayout;
        lbAndamento = new QLabel(QStringLiteral("0"), this);
        lbAndamento->setObjectName(QStringLiteral("lbAndamento"));
        h->addWidget(lbAndamento);
        h->addWidget(new QLabel(QStringLiteral("% concluído"), this));
        h->addStretch();
        v->addLayout(h);
    }
    void abrir(const QString &Titulo, const QString &Rotulo) override
    {
        setWindowTitle(Titulo);
        RxLabel1->setText(Rotulo);
        show();
        QApplication::processEvents();
    }
    void status(const QString &Texto) override
    {
        pnlStatus->setText(Texto);
        pnlStatus->repaint();
    }
    void posicao(int Percentual) override
    {
        pgbAndamento->setValue(Percentual);
        lbAndamento->setText(QString::number(Percentual));
        lbAndamento->repaint();
    }
    void fechar() override { hide(); }

private:
    QLabel *RxLabel1, *pnlStatus, *lbAndamento;
    QProgressBar *pgbAndamento;
};

} // namespace

TfrmExpProdTa::TfrmExpProdTa(QWidget *parent)
    : TelaExportacao({QStringLiteral("frmCadPdv"), QStringLiteral("Exportação de Produtos para TA"), QString(), false, false}, parent)
{
    setObjectName(QStringLiteral("frmExpProdTa"));
    pnlPeriodo->hide();
    pnlArquivo->hide();
    btnConfirmar->setText(QStringLiteral("Exportar Produto [F5]"));
    btnConfirmar->setObjectName(QStringLiteral("btnExportar"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("PDV"), this));
    cbxPDV = new QComboBox(this);
    cbxPDV->setObjectName(QStringLiteral("cbxPDV"));
    cbxPDV->setMinimumWidth(70);
    linha->addWidget(cbxPDV);
    edtDescricao = new QLineEdit(this);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setReadOnly(true);
    edtDescricao->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(edtDescricao, 1);
    edtPorta = new QLineEdit(this);
    edtPorta->setObjectName(QStringLiteral("edtPorta"));
    edtPorta->setReadOnly(true);
    // Read only, but it takes the focus: Enter in the terminal combo comes here, and Enter here
    // exports, so one Enter never exports by mistake.
    edtPorta->setFocusPolicy(Qt::StrongFocus);
    edtPorta->setFixedWidth(70);
    linha->addWidget(edtPorta);
    m_corpo->insertLayout(m_corpo->count() - 1, linha);
    setTabOrder(cbxLoja, cbxPDV);
    setTabOrder(cbxPDV, edtPorta);
    // This screen's own choice of a store replaces the frame's, so that a combo text without a
    // store code says "Selecione uma loja." once.
    disconnect(cbxLoja, &QComboBox::activated, this, nullptr);
    connect(cbxLoja, &QComboBox::activated, this, &TfrmExpProdTa::cbxLojaClick);
    connect(cbxPDV, &QComboBox::currentIndexChanged, this, &TfrmExpProdTa::cbxPDVClick);
}

void TfrmExpProdTa::ExibirForm()
{
    Exibir<TfrmExpProdTa>();
}

void TfrmExpProdTa::showEvent(QShowEvent *e)
{
    TelaExportacao::showEvent(e);
    if (!m_mostrada && MDIdentity(ModuloAtual()).iLOJ_CODIGO > 0) {
        m_mostrada = true;
        cbxLojaClick();
    }
}

void TfrmExpProdTa::cbxLojaClick()
{
    const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
    cbxPDV->clear();
    m_terminais.clear();
    if (loja <= 0) {
        Untfuncoes::MensagemSistema(kAtencao, QStringLiteral("Selecione uma loja."));
        return;
    }
    MDIdentity(ModuloAtual()).iLOJ_CODIGO = loja;
    if (auto t = ExportacaoProdutoTA::Terminais(loja))
        m_terminais = std::move(*t);
    for (const auto &t : m_terminais)
        cbxPDV->addItem(QString::number(t.codigo));
    cbxPDV->setCurrentIndex(-1);
    cbxPDVClick();
    cbxPDV->setFocus();
}

void TfrmExpProdTa::cbxPDVClick()
{
    edtDescricao->clear();
    edtPorta->clear();
    for (const auto &t : m_terminais)
        if (QString::number(t.codigo) == cbxPDV->currentText()) {
            edtDescricao->setText(t.descricao);
            edtPorta->setText(QStringLiteral("COM") + QString::number(t.porta));
        }
}

void TfrmExpProdTa::btnConfirmarClick()
{
    JanelaProgressoTA andamento(this);
    ExportacaoProdutoTA::Exportar(MDIdentity(ModuloAtual()).iLOJ_CODIGO, cbxPDV->currentText(), &andamento);
}

void TfrmExpProdTa::keyPressEvent(QKeyEvent *e)
{
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (e->key() == Qt::Key_Escape)
            return;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (focusWidget() == cbxPDV) {
                edtPorta->setFocus();
                return;
            }
            if (focusWidget() == edtPorta) {
                btnConfirmarClick();
                return;
            }
        }
    }
    TelaExportacao::keyPressEvent(e);
}
