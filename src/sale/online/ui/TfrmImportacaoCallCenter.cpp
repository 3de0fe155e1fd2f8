#include "sale/online/ValidacaoTelaPedidos.h"
#include "sale/online/ui/TfrmImportacaoCallCenter.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/ConsultaRota.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/online/PrePedidos.h"
#include "kit/DialogoMendro.h"
#include "kit/DialogoVenda.h"
#include "kit/ShellHooks.h"
#include "kit/TfrmTouchTeclado.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace {


int lojaPrePedidos()
{
    return MDIdentity->iLojaPadrao > 0 ? MDIdentity->iLojaPadrao : MDIdentity->iLOJ_CODIGO;
}

QString valorPrePedido(const Currency &c)
{
    return c.format(QStringLiteral("###,##0.00")).trimmed();
}

class TelaCallCenter : public DialogoVenda
{
public:
    TelaCallCenter() : DialogoVenda(QStringLiteral("Importação Call-Center"))
    {
        setObjectName(QStringLiteral("frmImportacaoCallCenter"));
        // the sale screens' frame: the terminal's title bar with its clock, the footer with the fiscal menu
        telaCheiaVenda({.tipoVenda = 2, .corpoInteiro = true, .relogioSegundos = 30}); // delivery sales
        const qint64 intervalo = MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTEMPORECARREGARCONS"), 0);
        m_intervalo = intervalo > 0 ? int(intervalo) : 30;
        btnRecarregar = new QPushButton(corpo());
        btnRecarregar->setObjectName(QStringLiteral("btnRecarregar"));
        btnRecarregar->setFlat(true);
        connect(btnRecarregar, &QPushButton::clicked, this, [this] { recarregarAgora(); });
        layoutCorpo()->addWidget(btnRecarregar);
        m_modelo = new QStandardItemModel(this);
        m_modelo->setHorizontalHeaderLabels({QStringLiteral("Pedido"), QStringLiteral("CPF/CNPJ Cliente"), QStringLiteral("Total de Produto"),
                                             QStringLiteral("(+) Taxa Entrega"), QStringLiteral("(-) Desconto"), QStringLiteral("Valor Total"),
                                             QStringLiteral("Nome Cliente")});
        grdPedidos = new QTableView(corpo());
        grdPedidos->setObjectName(QStringLiteral("grdPedidos"));
        grdPedidos->setModel(m_modelo);
        grdPedidos->setSelectionBehavior(QAbstractItemView::SelectRows);
        grdPedidos->setSelectionMode(QAbstractItemView::SingleSelection);
        grdPedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdPedidos->horizontalHeader()->setStretchLastSection(true);
        grdPedidos->verticalHeader()->setVisible(false);
        connect(grdPedidos, &QTableView::clicked, this, [this] { importarSelecionado(); });
        layoutCorpo()->addWidget(grdPedidos, 1);
        botao(QStringLiteral("▲"), [this] { paginar(-1); })->setObjectName(QStringLiteral("btnAcima"));
        botao(QStringLiteral("▼"), [this] { paginar(1); })->setObjectName(QStringLiteral("btnAbaixo"));
        botao(QStringLiteral("Importar Pedido [F3]"), [this] { importarSelecionado(); })->setObjectName(QStringLiteral("btnImportar"));
        botao(QStringLiteral("Localizar [F6]"), [this] { localizar(); })->setObjectName(QStringLiteral("btnLocalizar"));
        botao(QStringLiteral("Consultar Rota [F8]"), [this] { rota(); })->setObjectName(QStringLiteral("btnConsultarRota"));
        botao(QStringLiteral("Fechar [F7]"), [this] { reject(); })->setObjectName(QStringLiteral("btnFechar"));
        // The frame passes keys on only without Shift, Ctrl or Alt. On the list the arrows page it
        // and any other key (Enter included) imports the selected pre-order.
        aoConfirmar = [this] {
            if (grdPedidos->hasFocus())
                importarSelecionado();
            else
                focusNextChild();
        };
        aoTecla = [this](int key, const QString &texto) {
            switch (key) {
            case Qt::Key_F3: importarSelecionado(); return true;
            case Qt::Key_F5: recarregarAgora(); return true;
            case Qt::Key_F6: localizar(); return true;
            case Qt::Key_F7: reject(); return true;
            case Qt::Key_F8: rota(); return true;
            case Qt::Key_Up: paginar(-1); return true;
            case Qt::Key_Down: paginar(1); return true;
            default: break;
            }
            if (grdPedidos->hasFocus() && !texto.isEmpty() && texto.at(0).isPrint()) {
                importarSelecionado();
                return true;
            }
            return false;
        };
        m_timer.setInterval(1000);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (--m_contador < 1) {
                m_timer.stop();
                recarregar();
                iniciarContagem();
                return;
            }
            mostrarContagem(false);
        });
        recarregar();
        iniciarContagem();
    }

private:
    void iniciarContagem()
    {
        m_contador = m_intervalo;
        mostrarContagem(true);
        m_timer.start();
    }
    void mostrarContagem(bool inicio)
    {
        btnRecarregar->setText(QStringLiteral("Consulta será recarregada em %1 segundo(s). Caso deseje atualizar agora, clique aqui%2")
                                   .arg(m_contador)
                                   .arg(inicio ? QStringLiteral(" [F5].") : QStringLiteral(".")));
    }
    void recarregarAgora()
    {
        m_timer.stop();
        recarregar();
        iniciarContagem();
    }

    void recarregar()
    {
        const int linha = grdPedidos->currentIndex().row();
        const QString antes = linha >= 0 && linha < int(m_lista.size()) ? m_lista[size_t(linha)].PPD_PREPEDIDO : QString();
        std::vector<PrePedidos::PrePedido> lista;
        if (!PrePedidos::ListarAbertos(lojaPrePedidos(), MDIdentity->dCAI_DATA, lista))
            return; // told by the database layer; the list stays as it was
        m_lista = std::move(lista);
        m_modelo->removeRows(0, m_modelo->rowCount());
        int escolhida = 0;
        for (size_t i = 0; i < m_lista.size(); ++i) {
            const PrePedidos::PrePedido &p = m_lista[i];
            m_modelo->appendRow({new QStandardItem(p.PPD_PREPEDIDO), new QStandardItem(p.PPD_CPFCNPJ), new QStandardItem(valorPrePedido(p.PPD_VLRBRUTO)),
                                 new QStandardItem(valorPrePedido(p.PPD_VLRTXENTR)), new QStandardItem(valorPrePedido(p.PPD_VLRDESCTO)),
                                 new QStandardItem(valorPrePedido(p.PPD_VLRTOTAL)), new QStandardItem(p.CLI_NOME)});
            if (p.PPD_PREPEDIDO == antes)
                escolhida = int(i);
        }
        grdPedidos->resizeColumnsToContents();
        if (!m_lista.empty())
            grdPedidos->selectRow(escolhida);
    }

    void paginar(int direcao)
    {
        QScrollBar *b = grdPedidos->verticalScrollBar();
        b->setValue(b->value() + direcao * std::max(1, b->pageStep()));
    }

    void importarSelecionado()
    {
        const int linha = grdPedidos->currentIndex().row();
        if (m_lista.empty() || linha < 0 || linha >= int(m_lista.size()))
            return;
        m_timer.stop();
        const PrePedidos::PrePedido p = m_lista[size_t(linha)];
        if (Untfuncoes::Confirmar(QStringLiteral("Confirma importação do pedido: %1?").arg(p.PPD_PREPEDIDO))) {
            int venda = 0;
            (void)PrePedidos::Importar(lojaPrePedidos(), p, PrePedidos::Origem::TelaCallCenter, venda); // each outcome was told
        }
        recarregar();
        iniciarContagem();
    }

    void localizar()
    {
        QString numero;
        if (!TfrmTouchTecladoNumerico::ExibirForm(QStringLiteral("Consulta de pedido de call-center"), QStringLiteral("Número do Pedido"), numero,
                                                  false, true)
            || numero.trimmed().isEmpty())
            return;
        for (size_t i = 0; i < m_lista.size(); ++i)
            if (m_lista[i].PPD_PREPEDIDO == numero.trimmed()) {
                grdPedidos->selectRow(int(i));
                importarSelecionado();
                return;
            }
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido não encontrado ou já importado."));
    }

    void rota()
    {
        const int linha = grdPedidos->currentIndex().row();
        int cliente = 0;
        if (!m_lista.empty() && linha >= 0 && linha < int(m_lista.size()))
            cliente = m_lista[size_t(linha)].CLI_CODIGO > 0 ? m_lista[size_t(linha)].CLI_CODIGO
                                                             : int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLCLIENTEPADRAO")));
        (void)ConsultaRota::ConsultarRota(cliente); // a missing address was told
    }

    std::vector<PrePedidos::PrePedido> m_lista;
    QStandardItemModel *m_modelo;
    QTableView *grdPedidos;
    QPushButton *btnRecarregar;
    QTimer m_timer;
    int m_intervalo = 30, m_contador = 30;
};

} // namespace

void TfrmImportacaoCallCenter::ExibirForm()
{
    TmdDelivery::criar();
    if (ValidacaoTelaPedidos::FinalizadoresNFCe() && PrePedidos::ValidarPadroes(lojaPrePedidos())) {
        (void)PrePedidos::ConcluirPendentes(); // the documents an interrupted import left owed; what stays is logged
        TelaCallCenter t;
        t.exec();
    }
    TmdDelivery::liberar();
}

bool TfrmMensagemPrePedidoNaoImportado::ExibirForm(const QDate &data)
{
    std::vector<PrePedidos::PrePedido> lista;
    if (!PrePedidos::ListarAbertos(lojaPrePedidos(), data, lista))
        return true; // could not be read (told): the daily update waits
    if (lista.empty())
        return false;
    DialogoMendro d(QStringLiteral("Mensagem de Encerramento de Dia"));
    d.setObjectName(QStringLiteral("frmMensagemPrePedidoNaoImportado"));
    auto *msg = new QLabel(QStringLiteral("Os pedidos de Delivery listados abaixo não foram importados.\rPara importá-los, use um terminal "
                                          "configurado para isso: Menu principal, Venda Delivery, Importação de Call-Center.")
                               .replace(QLatin1Char('\r'), QLatin1Char('\n')),
                           d.corpo());
    msg->setWordWrap(true);
    d.layoutCorpo()->addWidget(msg);
    auto *modelo = new QStandardItemModel(&d);
    modelo->setHorizontalHeaderLabels({QStringLiteral("Núm. Pré Pedido"), QStringLiteral("Data"), QStringLiteral("CPF/CNPJ"),
                                       QStringLiteral("Vlr. Bruto"), QStringLiteral("Tx. Entrega"), QStringLiteral("Vlr. Total")});
    for (const PrePedidos::PrePedido &p : lista)
        modelo->appendRow({new QStandardItem(p.PPD_PREPEDIDO), new QStandardItem(p.PPD_DATA.toString(QStringLiteral("dd/MM/yyyy"))),
                           new QStandardItem(p.PPD_CPFCNPJ), new QStandardItem(valorPrePedido(p.PPD_VLRBRUTO)), new QStandardItem(valorPrePedido(p.PPD_VLRTXENTR)),
                           new QStandardItem(valorPrePedido(p.PPD_VLRTOTAL))});
    auto *grade = new QTableView(d.corpo());
    grade->setObjectName(QStringLiteral("grdPrePedidos"));
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->resizeColumnsToContents();
    d.layoutCorpo()->addWidget(grade);
    d.layoutCorpo()->addWidget(
        new QLabel(QStringLiteral("Deseja interromper a Atualização Diária para realizar a Importação dos Pedidos acima?"), d.corpo()));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *sim = new QPushButton(QStringLiteral("Sim [F5]"), d.corpo());
    sim->setObjectName(QStringLiteral("btnSim"));
    sim->setShortcut(Qt::Key_F5);
    DialogoMendro::estiloBotaoPrincipal(sim);
    QObject::connect(sim, &QPushButton::clicked, &d, &QDialog::accept);
    auto *nao = new QPushButton(QStringLiteral("Não [ESC]"), d.corpo());
    nao->setObjectName(QStringLiteral("btnNao"));
    QObject::connect(nao, &QPushButton::clicked, &d, &QDialog::reject);
    botoes->addWidget(sim);
    botoes->addWidget(nao);
    d.layoutCorpo()->addLayout(botoes);
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F12), &d), &QShortcut::activated, &d, [] { (void)Untfuncoes::MenuFiscal(); });
    sim->setFocus();
    if (d.execSobreFundo() == QDialog::Accepted)
        return true;
    if (!Untfuncoes::Confirmar(QStringLiteral("Os pedidos de Delivery em aberto serão cancelados. Deseja realmente prosseguir com a Atualização "
                                              "Diária?"), false, 2))
        return true;
    std::vector<QString> numeros;
    for (const PrePedidos::PrePedido &p : lista)
        numeros.push_back(p.PPD_PREPEDIDO);
    // A pre-order that could not be cancelled (told) keeps the day open.
    return !PrePedidos::CancelarAbertos(lojaPrePedidos(), data, numeros);
}
