#include "sale/table/ui/TfrmProdutoEspera.h"

#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/ProdutosEspera.h"
#include "sale/table/TmdMesa.h"
#include "kit/DialogoVenda.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void TfrmProdutoEspera::ExibirForm(const QString &sTipoTelaVenda)
{
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    if (!itens.Active() || itens.IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item lançado."));
        return;
    }
    const bool teclado = sTipoTelaVenda == QLatin1String("N");
    auto legenda = [teclado](const QString &texto, const char *tecla) {
        return teclado ? texto + QString::fromLatin1(tecla) : texto;
    };
    DialogoVenda d(QStringLiteral("Produto em espera"));
    d.setObjectName(QStringLiteral("frmProdutoEspera"));
    auto *titulo = new QLabel(d.corpo());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    d.layoutCorpo()->addWidget(titulo);
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("lstItens"));
    d.layoutCorpo()->addWidget(lista);
    bool emEspera = true;
    bool selecionarTudo = false;
    std::vector<ProdutosEspera::Item> visiveis;
    QPushButton *acao = nullptr;
    auto mostrar = [&] {
        visiveis = ProdutosEspera::Itens(emEspera);
        lista->clear();
        for (const ProdutosEspera::Item &i : visiveis) {
            auto *linha = new QListWidgetItem(QStringLiteral("%1  %2  %3").arg(i.VIT_NUMLANCTO).arg(i.PRO_CODIGO).arg(i.PRO_DESCRICAO), lista);
            linha->setFlags(linha->flags() | Qt::ItemIsUserCheckable);
            linha->setCheckState(Qt::Unchecked);
        }
        selecionarTudo = false;
        titulo->setText(emEspera ? QStringLiteral("Produto em espera") : QStringLiteral("Produto disponível para produção"));
        acao->setText(legenda(emEspera ? QStringLiteral("Disponibilizar para produção") : QStringLiteral("Colocar em espera"),
                              " [ENTER]"));
    };
    auto executar = [&] {
        std::vector<int> marcados;
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->checkState() == Qt::Checked)
                marcados.push_back(visiveis[size_t(i)].VIT_NUMLANCTO);
        (void)ProdutosEspera::Alterar(marcados, !emEspera);
        if (MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger() == 3 && TmdMesa::instancia())
            TmdMesa::instancia()->bAlterado = true;
        mostrar();
        if (visiveis.empty())
            d.accept();
    };
    acao = d.botao(QString(), executar);
    acao->setObjectName(QStringLiteral("btnAcao"));
    d.botao(legenda(QStringLiteral("Produto em &Espera"), " [F2]"), [&] {
        emEspera = true;
        mostrar();
    })->setObjectName(QStringLiteral("btnEmEspera"));
    d.botao(legenda(QStringLiteral("Produto &Disponível para Produção"), " [F2]"), [&] {
        emEspera = false;
        mostrar();
    })->setObjectName(QStringLiteral("btnDisponivel"));
    auto inverterTudo = [&] {
        if (lista->count() == 0)
            return;
        selecionarTudo = !selecionarTudo;
        for (int i = 0; i < lista->count(); ++i)
            lista->item(i)->setCheckState(selecionarTudo ? Qt::Checked : Qt::Unchecked);
    };
    d.botao(QStringLiteral("Selecionar Tudo [F6]"), inverterTudo)->setObjectName(QStringLiteral("btnSelecionarTudo"));
    d.botao(legenda(QStringLiteral("Sai&r "), " [ESC]"), [&d] { d.reject(); })->setObjectName(QStringLiteral("btnSair"));
    QObject::connect(lista, &QListWidget::itemClicked, lista, [&](QListWidgetItem *item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        selecionarTudo = false;
    });
    d.aoConfirmar = executar;
    d.aoTecla = [&](int key, const QString &) {
        if (key == Qt::Key_F2) {
            emEspera = !emEspera;
            mostrar();
            return true;
        }
        if (key == Qt::Key_F6) {
            inverterTudo();
            return true;
        }
        return false;
    };
    mostrar();
    d.execSobreFundo();
    itens.First();
}
