/*
 * Lets the operator enable ("H") or disable ("D") the store's call centre and give a reason. The
 * lowered button decides which reasons CarregarMotivos puts in the list, whose rows stand in the
 * same order as cdsMotivos. The constructor starts from the last logged state, and Confirmar hands
 * the lowered button and the chosen reason to StatusLojaCallCenter. The screen can run modally or
 * stand beside its owner.
 */
#include "sale/callcenter/ui/TfrmStatusLojaCallCenter.h"


#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>

void TfrmStatusLojaCallCenter::ExibirForm()
{
    TfrmStatusLojaCallCenter tela;
    tela.exec();
}

// Opens the screen without waiting for it. An owner has at most one through here: a second call
// finds the first among its direct children and brings it forward.
TfrmStatusLojaCallCenter *TfrmStatusLojaCallCenter::ExibirSemEsperar(QWidget *dono)
{
    TfrmStatusLojaCallCenter *tela = dono ? dono->findChild<TfrmStatusLojaCallCenter *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!tela) {
        tela = new TfrmStatusLojaCallCenter;
        // A window of its own that the owner's modality does not block, gone with the owner.
        tela->setParent(dono, tela->windowFlags() | Qt::Window);
        // Closing deletes it, so the next call finds no child and builds a new one with the state
        // read afresh.
        tela->setAttribute(Qt::WA_DeleteOnClose, true);
        tela->setModal(false);
    }
    tela->show();
    tela->raise();
    tela->activateWindow();
    return tela;
}

TfrmStatusLojaCallCenter::TfrmStatusLojaCallCenter() : DialogoVenda(QStringLiteral("Status da Loja"))
{
    setObjectName(QStringLiteral("frmStatusLojaCallCenter"));
    // the sale screens' frame: the terminal's title bar with its clock, the footer with the fiscal menu
    telaCheiaVenda({.corpoInteiro = true, .relogioSegundos = 30});
    auto *titulo = new QLabel(QStringLiteral("Status do Call-Center"), corpo());
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; padding: 8px;"));
    layoutCorpo()->addWidget(titulo);

    auto *acoes = new QHBoxLayout;
    layoutCorpo()->addLayout(acoes);
    auto alternar = [this, acoes](const char *nome, const QString &texto, const QString &tipo) {
        auto *b = new QPushButton(texto, corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setCheckable(true);
        b->setMinimumHeight(60);
        b->setFocusPolicy(Qt::NoFocus);
        // Connected to clicked, not toggled: the setChecked calls in VerificarBotoes do not emit
        // clicked, so they cannot call it again.
        QObject::connect(b, &QPushButton::clicked, this, [this, tipo] { VerificarBotoes(tipo); });
        acoes->addWidget(b);
        return b;
    };
    btnHabilitar = alternar("btnHabilitar", QStringLiteral("Habilitar"), QStringLiteral("H"));
    btnDesabilitar = alternar("btnDesabilitar", QStringLiteral("Desabilitar"), QStringLiteral("D"));

    auto *meio = new QHBoxLayout;
    layoutCorpo()->addLayout(meio, 1);
    m_modelo = new QStandardItemModel(this);
    m_lista = new QListView(corpo());
    m_lista->setObjectName(QStringLiteral("grdMotivos"));
    m_lista->setModel(m_modelo);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    meio->addWidget(m_lista, 1);
    auto *setas = new QVBoxLayout;
    meio->addLayout(setas);
    // Each arrow carries its step: -1 goes up a row, 1 goes down.
    for (const auto &[nome, texto, passo] : {std::tuple{"btnCima", "▲", -1}, std::tuple{"btnBaixo", "▼", 1}}) {
        auto *b = new QPushButton(QString::fromUtf8(texto), corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumSize(60, 60);
        b->setFocusPolicy(Qt::NoFocus);
        const int p = passo;
        QObject::connect(b, &QPushButton::clicked, this, [this, p] { Mover(p); });
        setas->addWidget(b);
    }
    botoesConfirmarCancelar(true, [this] { Confirmar(); });

    // As the store stands now: its last logged state and reason.
    StatusLojaCallCenter::Estado atual;
    // If the state cannot be read, both buttons stay up and the list stays empty until the
    // operator presses one.
    if (!StatusLojaCallCenter::LerEstado(StatusLojaCallCenter::CodigoCallCenter(), atual))
        return;
    CarregarMotivos(atual.LSL_TIPOSTATUS);
    // CarregarMotivos has already selected the first reason; it stays selected when the logged
    // code is not in the list.
    for (int i = 0; i < int(cdsMotivos.size()); ++i)
        if (cdsMotivos[size_t(i)].CML_CODIGO == atual.CML_CODIGO)
            m_lista->setCurrentIndex(m_modelo->index(i, 0));
    btnHabilitar->setChecked(atual.LSL_TIPOSTATUS == QLatin1String("H"));
    btnDesabilitar->setChecked(atual.LSL_TIPOSTATUS == QLatin1String("D"));
}

void TfrmStatusLojaCallCenter::CarregarMotivos(const QString &tipo)
{
    // A failed load empties the reasons, so those of the other type never stay under the newly
    // lowered button.
    if (!StatusLojaCallCenter::CarregarMotivos(StatusLojaCallCenter::CodigoCallCenter(), tipo, cdsMotivos))
        cdsMotivos.clear();
    m_modelo->clear();
    for (const auto &m : cdsMotivos)
        m_modelo->appendRow(new QStandardItem(m.CML_DESCRICAO));
    if (!cdsMotivos.empty())
        m_lista->setCurrentIndex(m_modelo->index(0, 0));
}

// Sets both buttons outright, as a click on a checkable button toggles it: pressing the lowered
// one again would otherwise raise it. The reasons are reloaded and the choice returns to the
// first.
void TfrmStatusLojaCallCenter::VerificarBotoes(const QString &tipo)
{
    btnHabilitar->setChecked(tipo == QLatin1String("H"));
    btnDesabilitar->setChecked(tipo == QLatin1String("D"));
    CarregarMotivos(tipo);
}

// Empty when neither button is down.
QString TfrmStatusLojaCallCenter::BotaoAbaixado() const
{
    return btnHabilitar->isChecked() ? QStringLiteral("H") : btnDesabilitar->isChecked() ? QStringLiteral("D") : QString();
}

// Null when the list is empty or has no current row; the pointer holds until the reasons are
// loaded again.
const StatusLojaCallCenter::Motivo *TfrmStatusLojaCallCenter::MotivoEscolhido() const
{
    const int r = m_lista->currentIndex().row();
    return r >= 0 && r < int(cdsMotivos.size()) ? &cdsMotivos[size_t(r)] : nullptr;
}

// Stops at both ends without wrapping: in a list of 3, down from row 2 gives 3 and is ignored.
void TfrmStatusLojaCallCenter::Mover(int passo)
{
    const int r = m_lista->currentIndex().row() + passo;
    if (r >= 0 && r < m_modelo->rowCount())
        m_lista->setCurrentIndex(m_modelo->index(r, 0));
}

void TfrmStatusLojaCallCenter::Confirmar()
{
    (void)StatusLojaCallCenter::Confirmar(BotaoAbaixado(), MotivoEscolhido()); // a failed log closes the screen without a word
    accept();
}
