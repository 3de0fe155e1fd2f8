#include "sale/delivery/ui/TfrmTouchStatusPedido.h"

#include "sale/delivery/StatusPedidoDelivery.h"
#include "sale/delivery/ui/GradePedidos.h"
#include "shell/kit/DialogoVenda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace StatusPedidoDelivery;

bool TfrmTouchStatusPedido::ExibirForm(int &Status, int &Cop_Codigo, QString &Observacao)
{
    Status = -1;
    Cop_Codigo = -1;
    Observacao.clear();
    std::vector<Opcao> opcoes;
    int atual = -1;
    if (!CarregarOpcoes(opcoes, atual))
        return false;
    DialogoVenda d(QStringLiteral("Status do Pedido"));
    d.setObjectName(QStringLiteral("frmTouchStatusPedido"));
    GradePedidos::telaCheia(d);
    auto *linha = new QHBoxLayout;
    d.layoutCorpo()->addLayout(linha);
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("lstStatus"));
    for (const Opcao &o : opcoes)
        lista->addItem(o.DESCRICAO);
    linha->addWidget(lista, 1);
    auto *setas = new QVBoxLayout;
    linha->addLayout(setas);
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edtObservacao"));
    ed->setMaxLength(100);
    auto opcao = [&]() -> const Opcao * {
        const int i = lista->currentRow();
        return i >= 0 && i < int(opcoes.size()) ? &opcoes[size_t(i)] : nullptr;
    };
    auto mover = [&](int passo) {
        const int i = lista->currentRow() + passo;
        if (i >= 0 && i < lista->count())
            lista->setCurrentRow(i);
    };
    for (const auto &[texto, passo] : {std::pair{"▲", -1}, std::pair{"▼", 1}}) {
        auto *b = new QPushButton(QString::fromUtf8(texto), d.corpo());
        b->setMinimumSize(80, 80);
        QObject::connect(b, &QPushButton::clicked, &d, [&mover, p = passo] { mover(p); });
        setas->addWidget(b);
    }
    QObject::connect(lista, &QListWidget::currentRowChanged, &d, [&] { ed->setEnabled(ObservacaoLiberada(opcao())); });
    lista->setCurrentRow(atual);
    ed->setEnabled(ObservacaoLiberada(opcao()));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Observação"), d.corpo()));
    d.layoutCorpo()->addWidget(ed);
    bool confirmado = false;
    auto confirmar = [&] {
        QString texto = ed->text();
        int cop = 0;
        if (!Confirmar(opcao(), texto, cop))
            return;
        Status = opcao() ? opcao()->CODIGO : 0;
        Cop_Codigo = cop;
        Observacao = texto;
        confirmado = true;
        d.done(QDialog::Accepted);
    };
    QStringList teclas;
    for (char c = '0'; c <= '9'; ++c)
        teclas << QString(QLatin1Char(c));
    for (char c = 'A'; c <= 'Z'; ++c)
        teclas << QString(QLatin1Char(c));
    teclas << QStringLiteral("Ç") << QStringLiteral("Espaço") << QStringLiteral("\b") << QStringLiteral("Enter");
    d.teclado(teclas, 10, [&](const QString &k) {
        if (k == QLatin1String("Enter")) {
            confirmar();
            return;
        }
        if (!ed->isEnabled())
            return;
        if (k == QLatin1String("\b"))
            ed->backspace();
        else if (ed->text().size() < 100)
            ed->insert(k == QLatin1String("Espaço") ? QStringLiteral(" ") : k);
    });
    d.botao(QStringLiteral("Confirmar"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    d.botao(QStringLiteral("Cancelar"), [&d] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnCancelar"));
    d.aoConfirmar = confirmar;
    lista->setFocus();
    d.exec();
    if (!confirmado) {
        Status = -1;
        Cop_Codigo = -1;
        Observacao.clear();
    }
    return confirmado;
}
