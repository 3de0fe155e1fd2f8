#include "sale/table/ui/TfrmProdutoEspera.h"

#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/ProdutosEspera.h"
#include "sale/table/TmdMesa.h"
#include "kit/DialogoVenda.h"

#include <QFont>
#include <QHBoxLayout>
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
    // the sale screens' frame: the whole screen, the title bar with its close button, the footer
    d.telaCheiaVenda(DialogoMendro::MolduraVenda{.fechar = true, .corpoInteiro = true});
    auto *titulo = new QLabel(d.corpo());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    d.layoutCorpo()->addWidget(titulo);
    // The panels in columns under their captions, in a fixed-width font so that they line up.
    QFont fonte(QStringLiteral("Monospace"));
    fonte.setStyleHint(QFont::TypeWriter);
    const auto colunas = [](const QString &lancto, const QString &codigo, const QString &produto) {
        return QStringLiteral("%1 %2 %3").arg(lancto, 7).arg(codigo, 8).arg(produto.left(40), -40);
    };
    auto *cab = new QLabel(colunas(QStringLiteral("Lançto"), QStringLiteral("Código"), QStringLiteral("Produto")), d.corpo());
    cab->setObjectName(QStringLiteral("lblColunas"));
    cab->setFont(fonte);
    cab->setStyleSheet(QStringLiteral("font-weight: bold; padding-left: 24px;"));
    d.layoutCorpo()->addWidget(cab);
    auto *meio = new QHBoxLayout;
    d.layoutCorpo()->addLayout(meio);
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("lstItens"));
    lista->setFont(fonte);
    lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    meio->addWidget(lista, 1);
    // Paged ten panels at a time.
    constexpr int kPorPagina = 10;
    auto *paginas = new QVBoxLayout;
    meio->addLayout(paginas);
    const auto paginar = [lista](int passo) {
        if (lista->count() == 0)
            return;
        const int topo = qBound(0, lista->row(lista->itemAt(2, 2)) + passo, lista->count() - 1);
        lista->scrollToItem(lista->item(topo), QAbstractItemView::PositionAtTop);
        lista->setCurrentRow(topo);
    };
    auto *btnAcima = new QPushButton(QStringLiteral("▲"), d.corpo());
    btnAcima->setObjectName(QStringLiteral("btnPaginaAcima"));
    btnAcima->setFocusPolicy(Qt::NoFocus);
    auto *btnAbaixo = new QPushButton(QStringLiteral("▼"), d.corpo());
    btnAbaixo->setObjectName(QStringLiteral("btnPaginaAbaixo"));
    btnAbaixo->setFocusPolicy(Qt::NoFocus);
    for (QPushButton *b : {btnAcima, btnAbaixo}) {
        b->setFixedWidth(60);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        paginas->addWidget(b);
    }
    QObject::connect(btnAcima, &QPushButton::clicked, lista, [paginar] { paginar(-kPorPagina); });
    QObject::connect(btnAbaixo, &QPushButton::clicked, lista, [paginar] { paginar(kPorPagina); });
    bool emEspera = true;
    bool selecionarTudo = false;
    std::vector<ProdutosEspera::Item> visiveis;
    QPushButton *acao = nullptr;
    auto mostrar = [&] {
        visiveis = ProdutosEspera::Itens(emEspera);
        lista->clear();
        for (const ProdutosEspera::Item &i : visiveis) {
            // The mark is shown, and changed only by the dialog's own touch and Space.
            auto *linha = new QListWidgetItem(
                colunas(QString::number(i.VIT_NUMLANCTO), QString::number(i.PRO_CODIGO), i.PRO_DESCRICAO), lista);
            linha->setFlags(linha->flags() & ~Qt::ItemIsUserCheckable);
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
    auto alternar = [&](QListWidgetItem *item) {
        if (!item)
            return;
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        selecionarTudo = false;
    };
    QObject::connect(lista, &QListWidget::itemClicked, lista, alternar);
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
        if (key == Qt::Key_Space && d.focusWidget() == lista) {
            alternar(lista->currentItem());
            return true;
        }
        return false;
    };
    mostrar();
    d.execSobreFundo();
    itens.First();
}
