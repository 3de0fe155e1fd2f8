#include "sale/online/ui/TfrmZuntFoodConsPediTakeOut.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/Untmd.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/GradePedidos.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "sale/model/TMDVenda.h"
#include "sale/online/ConsultaTakeOut.h"
#include "sale/online/ValidacaoTelaPedidos.h"
#include "kit/DialogoVenda.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace {


class TelaTakeOut : public DialogoVenda
{
public:
    explicit TelaTakeOut(std::vector<ConsultaTakeOut::Pedido> pedidos) : DialogoVenda(QStringLiteral("Expedição de Pedido")), m_todos(std::move(pedidos))
    {
        setObjectName(QStringLiteral("frmZuntFoodConsPediTakeOut"));
        // the sale screens' frame: the terminal's title bar, the footer with the fiscal menu, the
        // order grid filling the screen between them
        telaCheiaVenda({.tipoVenda = 2, .corpoInteiro = true, .relogioSegundos = 30}); // a delivery sale
        m_regiao = ConsultaTakeOut::ComRegiao();
        auto *titulo = new QLabel(QStringLiteral("Consulta de Pedidos Take Out"), corpo());
        titulo->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
        layoutCorpo()->addWidget(titulo);

        auto *topo = new QHBoxLayout;
        topo->addWidget(new QLabel(QStringLiteral("Situação:"), corpo()));
        cbxSituacao = new QComboBox(corpo());
        cbxSituacao->setObjectName(QStringLiteral("cbxSituacao"));
        for (ConsultaTakeOut::Filtro f : {ConsultaTakeOut::Filtro::Todos, ConsultaTakeOut::Filtro::Aberto, ConsultaTakeOut::Filtro::Pronto, ConsultaTakeOut::Filtro::Entregue})
            cbxSituacao->addItem(ConsultaTakeOut::NomeFiltro(f), int(f));
        cbxSituacao->setCurrentIndex(1); // "Aberto"
        connect(cbxSituacao, &QComboBox::currentIndexChanged, this, [this] { preencher(); });
        topo->addWidget(cbxSituacao);
        topo->addStretch();
        btnOrdenar = new QPushButton(QStringLiteral("Ordenar Por"), corpo());
        btnOrdenar->setObjectName(QStringLiteral("btnOrdenar"));
        btnOrdenar->setVisible(m_regiao);
        connect(btnOrdenar, &QPushButton::clicked, this, [this] { mostrarOrdem(!pnlOrdem->isVisible()); });
        topo->addWidget(btnOrdenar);
        layoutCorpo()->addLayout(topo);

        pnlOrdem = new QWidget(corpo());
        pnlOrdem->setObjectName(QStringLiteral("pnlOrdem"));
        auto *ordem = new QHBoxLayout(pnlOrdem);
        const std::pair<const char *, ConsultaTakeOut::Ordem> chaves[] = {{"Pedido", ConsultaTakeOut::Ordem::Pedido},           {"Cliente", ConsultaTakeOut::Ordem::Cliente},
                                                          {"Fone", ConsultaTakeOut::Ordem::Fone},               {"Hora Pedido", ConsultaTakeOut::Ordem::HoraPedido},
                                                          {"Endereço", ConsultaTakeOut::Ordem::Endereco},       {"Bairro", ConsultaTakeOut::Ordem::Bairro},
                                                          {"Região", ConsultaTakeOut::Ordem::Regiao}};
        for (const auto &[nome, chave] : chaves) {
            if (chave == ConsultaTakeOut::Ordem::Regiao && !m_regiao)
                continue;
            auto *b = new QPushButton(QString::fromUtf8(nome), pnlOrdem);
            const ConsultaTakeOut::Ordem o = chave;
            connect(b, &QPushButton::clicked, this, [this, o] {
                if (m_todos.empty())
                    return;
                ConsultaTakeOut::Ordenar(m_todos, o);
                preencher();
                mostrarOrdem(false);
            });
            ordem->addWidget(b);
        }
        auto *cancelarOrdem = new QPushButton(QStringLiteral("Cancelar"), pnlOrdem);
        connect(cancelarOrdem, &QPushButton::clicked, this, [this] { mostrarOrdem(false); });
        ordem->addWidget(cancelarOrdem);
        pnlOrdem->setVisible(false);
        layoutCorpo()->addWidget(pnlOrdem);

        m_modelo = new QStandardItemModel(this);
        QStringList titulos = {QStringLiteral("Pedido"), QStringLiteral("Id Pedido"), QStringLiteral("Cliente....:"),
                               QStringLiteral("Fone..:"), QStringLiteral("Hr. Ped.:"), QStringLiteral("Endereço:"),
                               QStringLiteral("Bairro:")};
        if (m_regiao)
            titulos << QStringLiteral("Região..:");
        m_modelo->setHorizontalHeaderLabels(titulos);
        grdPedidos = new QTableView(corpo());
        grdPedidos->setObjectName(QStringLiteral("grdPedidos"));
        grdPedidos->setModel(m_modelo);
        grdPedidos->setSelectionBehavior(QAbstractItemView::SelectRows);
        grdPedidos->setSelectionMode(QAbstractItemView::SingleSelection);
        grdPedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdPedidos->horizontalHeader()->setStretchLastSection(true);
        grdPedidos->verticalHeader()->setVisible(false);
        connect(grdPedidos, &QTableView::clicked, this, [this] { abrirPedido(); });
        layoutCorpo()->addWidget(grdPedidos, 1);

        auto *setas = linhaBotoes();
        (void)setas;
        auto *acima = botao(QStringLiteral("▲"), [this] { paginar(-1); });
        acima->setObjectName(QStringLiteral("btnAcima"));
        auto *abaixo = botao(QStringLiteral("▼"), [this] { paginar(1); });
        abaixo->setObjectName(QStringLiteral("btnAbaixo"));
        btnCancelar = botao(QStringLiteral("Cancelar"), [this] { reject(); });
        btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
        btnPronto = botao(QStringLiteral("Pronto / Entrega"), [this] { abrirPedido(); });
        btnPronto->setObjectName(QStringLiteral("btnProntoEntrega"));
        preencher();
    }

private:
    void mostrarOrdem(bool sim)
    {
        pnlOrdem->setVisible(sim);
        btnCancelar->setEnabled(!sim);
        btnPronto->setEnabled(!sim);
    }

    ConsultaTakeOut::Filtro filtro() const { return ConsultaTakeOut::Filtro(cbxSituacao->currentData().toInt()); }

    void preencher()
    {
        m_modelo->removeRows(0, m_modelo->rowCount());
        m_visiveis.clear();
        for (size_t i = 0; i < m_todos.size(); ++i) {
            const ConsultaTakeOut::Pedido &p = m_todos[i];
            if (!ConsultaTakeOut::Passa(p, filtro()))
                continue;
            QList<QStandardItem *> linha;
            for (const QString &t : {QString::number(p.VDE_NUMPEDIDO), p.VDE_PREPEDIDO, p.CLI_NOME, p.CLI_FONE, p.VDE_HRABERTURA,
                                     p.CLI_ENDERECO, p.CLI_BAIRRO})
                linha << new QStandardItem(t);
            if (m_regiao)
                linha << new QStandardItem(p.REG_NOME);
            m_modelo->appendRow(linha);
            m_visiveis.push_back(i);
        }
        grdPedidos->resizeColumnsToContents();
        if (!m_visiveis.empty())
            grdPedidos->selectRow(0);
    }

    void paginar(int direcao)
    {
        QScrollBar *b = grdPedidos->verticalScrollBar();
        b->setValue(b->value() + direcao * std::max(1, b->pageStep()));
    }

    void abrirPedido()
    {
        const int linha = grdPedidos->currentIndex().row();
        if (m_visiveis.empty() || linha < 0 || linha >= int(m_visiveis.size()))
            return;
        ConsultaTakeOut::Pedido &p = m_todos[m_visiveis[size_t(linha)]];
        auto &detalhes = TelasDelivery::instancia().ConsDetalhesPedido;
        if (!detalhes) {
            TelasDelivery::indisponivel(QStringLiteral("Detalhes do Pedido"));
            return;
        }
        if (detalhes(p.CAI_DATA, p.VDE_NUMPEDIDO, p.VEN_CONTROLE, p.VEN_SITUACAO, 1, true)) {
            (void)ConsultaTakeOut::RelerSituacao(MDIdentity->iLOJ_CODIGO, p); // a failed read was told; the row keeps its situation
            preencher();
        }
    }

    std::vector<ConsultaTakeOut::Pedido> m_todos;
    std::vector<size_t> m_visiveis;
    bool m_regiao = false;
    QComboBox *cbxSituacao;
    QPushButton *btnOrdenar, *btnCancelar, *btnPronto;
    QWidget *pnlOrdem;
    QStandardItemModel *m_modelo;
    QTableView *grdPedidos;
};

// The fiscal printer's checks when the delivery coupon is printed at hand-over: the same as the
// other order screens' (the last Z reduction's data, the printer's day, the printer, its operating
// day, the payment methods' names on it).
bool validarImpressora(TmdDelivery &d)
{
    if (!Untmd::gb_VendDeliFisc
        || MDSettings->LerConfiguracao(QStringLiteral("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY")).trimmed() != QLatin1String("E")) {
        d.sVEN_NUMSERIE.clear();
        return true;
    }
    return ValidacaoTelaPedidos::ImpressoraFiscal(d.sVEN_NUMSERIE);
}

} // namespace

void TfrmZuntFoodConsPediTakeOut::ExibirForm()
{
    TmdDelivery &d = TmdDelivery::criar();
    if (!validarImpressora(d))
        return;
    std::vector<ConsultaTakeOut::Pedido> pedidos;
    if (!ConsultaTakeOut::Listar(MDIdentity->iLojaPadrao, pedidos))
        return;
    if (pedidos.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há pedido em aberto."));
        return;
    }
    {
        TelaTakeOut t(std::move(pedidos));
        t.exec();
    }
    MDVenda->FecharVenda();
}
