#include "sale/table/ui/TfrmTransfItens.h"

#include "sale/table/TransferenciaMesa.h"
#include "kit/DialogoVenda.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using Itens = TransferenciaMesa::Itens;

// The list's columns, under their captions: launch number, position, product, unit price,
// quantity, subtotal and waiter.
QString colunas(const QString &lancto, const QString &pos, const QString &produto, const QString &unit, const QString &qtde,
                const QString &subtotal, const QString &garcom)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(lancto, 7)
        .arg(pos, 4)
        .arg(produto.left(30), -30)
        .arg(unit, 10)
        .arg(qtde, 8)
        .arg(subtotal, 10)
        .arg(garcom, 6);
}

QString cabecalhoItens(bool touch)
{
    return colunas(touch ? QStringLiteral("Lanç.") : QStringLiteral("Lançto."), QStringLiteral("Pos."), QStringLiteral("Produto"),
                   QStringLiteral("Vlr. Unit."), QStringLiteral("Qtde."), QStringLiteral("Subtotal"), QStringLiteral("Garçom"));
}

QString linhaItem(const Itens::Item &i, bool touch)
{
    const QString v = QStringLiteral("###,###,##0.00");
    return colunas(QString::number(i.numero), QString::number(i.posicao), i.Produto(touch), i.unitario.format(v).trimmed(),
                   i.qtde.format(QStringLiteral("#########0.###")).trimmed(), i.subtotal.format(v).trimmed(),
                   QString::number(i.garcom));
}

// What both twins share: the list over the rules, the marks, and the buttons that follow them.
struct TelaItens
{
    Itens regras;
    QListWidget *lista = nullptr;
    QLineEdit *edDestino = nullptr;
    QPushButton *confirmar = nullptr, *marcar = nullptr, *desmarcar = nullptr;
    QLabel *lblPosicao = nullptr;

    bool touch;

    TelaItens(const TransferenciaMesa::Origem &o, bool touchTela) : regras(o), touch(touchTela) {}

    void mostrar(int linha = -1)
    {
        const std::vector<const Itens::Item *> l = regras.Lista();
        lista->clear();
        for (const Itens::Item *i : l) {
            auto *item = new QListWidgetItem(linhaItem(*i, touch), lista);
            item->setData(Qt::UserRole, i->numero);
            item->setCheckState(i->escolhido ? Qt::Checked : Qt::Unchecked);
        }
        if (lista->count() > 0)
            lista->setCurrentRow(qBound(0, linha, lista->count() - 1));
        if (lblPosicao)
            lblPosicao->setText(regras.TextoPosicao());
        marcar->setEnabled(!l.empty());
        desmarcar->setEnabled(!l.empty());
        atualizarConfirmar();
    }
    // After a move: the screen ends with "yes" when the origin table must be left; otherwise it
    // stays, the moved items gone from the list.
    bool aposTransferencia(QDialog &d)
    {
        if (regras.SairMesa()) {
            d.accept();
            return true;
        }
        mostrar(0);
        return false;
    }
    void atualizarConfirmar()
    {
        confirmar->setEnabled(!edDestino->text().trimmed().isEmpty() && regras.AlgumEscolhido());
    }
    void escolher(int linha)
    {
        if (linha < 0 || linha >= lista->count())
            return;
        regras.Escolher(lista->item(linha)->data(Qt::UserRole).toInt());
        mostrar(linha);
        lista->setFocus();
    }
    void conectar()
    {
        QObject::connect(lista, &QListWidget::itemClicked, lista, [this](QListWidgetItem *i) { escolher(lista->row(i)); });
        QObject::connect(marcar, &QPushButton::clicked, lista, [this] {
            regras.MarcarTodos(true);
            mostrar(lista->currentRow());
        });
        QObject::connect(desmarcar, &QPushButton::clicked, lista, [this] {
            regras.MarcarTodos(false);
            mostrar(lista->currentRow());
        });
        QObject::connect(edDestino, &QLineEdit::textChanged, lista, [this] { atualizarConfirmar(); });
    }
};

// Esc: the focus one control back.
void voltarFoco(QWidget &d)
{
    if (QWidget *f = d.focusWidget())
        f->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
}

// The item list under its column captions, both in a fixed-width font so that they line up.
QListWidget *novaLista(QWidget *pai, QBoxLayout *layout, bool touch)
{
    QFont fonte(QStringLiteral("Monospace"));
    fonte.setStyleHint(QFont::TypeWriter);
    auto *cab = new QLabel(cabecalhoItens(touch), pai);
    cab->setObjectName(QStringLiteral("lblColunas"));
    cab->setFont(fonte);
    cab->setStyleSheet(QStringLiteral("font-weight: bold; padding-left: 24px;"));
    layout->addWidget(cab);
    auto *l = new QListWidget(pai);
    l->setObjectName(QStringLiteral("dbgItens"));
    l->setFont(fonte);
    l->setMinimumSize(620, 260);
    layout->addWidget(l);
    return l;
}

QPushButton *novoBotao(DialogoVenda &d, const QString &texto, const char *nome, std::function<void()> acao)
{
    QPushButton *b = d.botao(texto, std::move(acao));
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// Both screens: the whole screen under the sale screens' title bar (the touch one with its close
// button) with the hh:nn clock refreshed every 30 seconds, the footer below, the heading above.
void moldura(DialogoVenda &d, bool touch)
{
    d.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 3, .fechar = touch, .corpoInteiro = true, .relogioSegundos = 30});
    auto *titulo = new QLabel(d.titulo(), d.corpo());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    d.layoutCorpo()->addWidget(titulo);
}

} // namespace

bool TfrmTransfItens::ExibirForm(int MesCodigoOrigem, int VEN_CONTROLE, int VME_CONTROLE)
{
    DialogoVenda d(QStringLiteral("Transferência de Itens"));
    d.setObjectName(QStringLiteral("frmTransfItens"));
    moldura(d, false);
    TelaItens t({MesCodigoOrigem, VEN_CONTROLE, VME_CONTROLE}, false);
    auto *cab = new QHBoxLayout;
    d.layoutCorpo()->addLayout(cab);
    auto *lbOrigem = new QLabel(QStringLiteral("Mesa Origem: %1").arg(MesCodigoOrigem), d.corpo());
    lbOrigem->setObjectName(QStringLiteral("lbMesaOrigem"));
    cab->addWidget(lbOrigem);
    cab->addWidget(new QLabel(QStringLiteral("Mesa Destino"), d.corpo()));
    t.edDestino = new QLineEdit(d.corpo());
    t.edDestino->setObjectName(QStringLiteral("edMesaDestino"));
    t.edDestino->setMaxLength(6);
    DialogoVenda::aceitarSoDigitos(t.edDestino); // a table number: a paste with letters is refused as the keys are
    cab->addWidget(t.edDestino);
    QLineEdit *edPosicao = nullptr;
    if (t.regras.PosicaoDisponivel()) {
        cab->addWidget(new QLabel(QStringLiteral("Filtrar posição"), d.corpo()));
        edPosicao = new QLineEdit(d.corpo());
        edPosicao->setObjectName(QStringLiteral("edPosicao"));
        edPosicao->setMaxLength(4);
        DialogoVenda::aceitarSoDigitos(edPosicao);
        cab->addWidget(edPosicao);
    }
    t.lista = novaLista(d.corpo(), d.layoutCorpo(), false);

    bool sim = false;
    auto confirmar = [&] {
        if (!t.confirmar->isEnabled())
            return;
        switch (t.regras.Confirmar(t.edDestino->text(), false)) {
        case Itens::Resultado::Transferidos:
            sim = t.aposTransferencia(d);
            return;
        case Itens::Resultado::MesaTransferida:
            sim = true;
            d.accept();
            return;
        case Itens::Resultado::Invalida:
            t.edDestino->clear();
            t.edDestino->setFocus();
            return;
        case Itens::Resultado::NaoConfirmada:
            return;
        case Itens::Resultado::NaoAutorizada:
        case Itens::Resultado::Recusada:
            t.edDestino->setFocus();
            return;
        }
    };
    t.marcar = novoBotao(d, QStringLiteral("Marcar Todos [F3]"), "btnMarcarTodos", {});
    t.desmarcar = novoBotao(d, QStringLiteral("Desmarcar Todos [F4]"), "btnDesmarcarTodos", {});
    t.confirmar = novoBotao(d, QStringLiteral("&Confirmar [F5]"), "btnConfirmar", confirmar);
    novoBotao(d, QStringLiteral("Cancela&r [F7]"), "btnCancelar", [&d] { d.reject(); });
    t.conectar();

    bool verificando = false; // the destination's check is running
    QString aceito;           // the destination text last accepted
    // Leaving the destination (Enter): the origin and unknown tables are refused at once.
    auto destinoDigitado = [&] {
        if (t.edDestino->text().trimmed().isEmpty())
            return;
        verificando = true;
        const bool valido = t.regras.ValidarDestino(t.edDestino->text(), false).has_value();
        verificando = false;
        if (!valido) {
            t.edDestino->clear();
            t.edDestino->setFocus();
            return;
        }
        aceito = t.edDestino->text().trimmed();
        if (edPosicao)
            edPosicao->setFocus();
        else
            t.lista->setFocus();
    };
    // Left by the mouse or Tab, the destination is checked the same way (the focus is not moved);
    // a text already accepted, or the check itself taking the focus away, is not checked again.
    QObject::connect(t.edDestino, &QLineEdit::editingFinished, &d, [&] {
        const QString texto = t.edDestino->text().trimmed();
        if (verificando || t.edDestino->hasFocus() || texto.isEmpty() || texto == aceito)
            return;
        verificando = true;
        const bool valido = t.regras.ValidarDestino(texto, false).has_value();
        verificando = false;
        if (valido) {
            aceito = texto;
            return;
        }
        t.edDestino->clear();
        t.edDestino->setFocus();
    });
    auto posicaoDigitada = [&] {
        t.regras.FiltrarPosicao(edPosicao->text().trimmed().toInt());
        t.mostrar(0);
        t.lista->setFocus();
    };
    // Enter: leaves the destination or the position, or chooses the item in the list.
    d.aoConfirmar = [&] {
        QWidget *foco = d.focusWidget();
        if (foco == t.edDestino)
            destinoDigitado();
        else if (edPosicao && foco == edPosicao)
            posicaoDigitada();
        else if (foco == t.lista)
            t.escolher(t.lista->currentRow());
    };
    d.aoTecla = [&](int key, const QString &texto) {
        QWidget *foco = d.focusWidget();
        switch (key) {
        case Qt::Key_F3:
            if (t.marcar->isEnabled())
                t.marcar->click();
            return true;
        case Qt::Key_F4:
            if (t.desmarcar->isEnabled())
                t.desmarcar->click();
            return true;
        case Qt::Key_F5:
            confirmar();
            return true;
        case Qt::Key_F7:
            d.reject();
            return true;
        case Qt::Key_Escape:
            if (foco == t.edDestino)
                d.reject();
            else
                voltarFoco(d);
            return true;
        case Qt::Key_Space:
            if (foco == t.lista) {
                t.escolher(t.lista->currentRow());
                return true;
            }
            break;
        default:
            break;
        }
        // The number fields take digits only.
        if ((foco == t.edDestino || (edPosicao && foco == edPosicao)) && !texto.isEmpty() && texto.at(0).isPrint()
            && !texto.at(0).isDigit())
            return true;
        return false;
    };
    t.mostrar(0);
    t.edDestino->setFocus();
    d.execSobreFundo();
    return sim;
}

bool TfrmTouchTransfItens::ExibirForm(int MesCodigoOrigem, int VEN_CONTROLE, int VME_CONTROLE)
{
    DialogoVenda d(QStringLiteral("Transferência de Itens"));
    d.setObjectName(QStringLiteral("frmTouchTransfItens"));
    moldura(d, true);
    TelaItens t({MesCodigoOrigem, VEN_CONTROLE, VME_CONTROLE}, true);
    auto *lbOrigem = new QLabel(QStringLiteral("Mesa Origem: %1").arg(MesCodigoOrigem), d.corpo());
    lbOrigem->setObjectName(QStringLiteral("lbMesaOrigem"));
    d.layoutCorpo()->addWidget(lbOrigem);
    auto *lbDestino = new QLabel(d.corpo());
    lbDestino->setObjectName(QStringLiteral("lbMesaDestino"));
    d.layoutCorpo()->addWidget(lbDestino);
    auto *passos = new QStackedWidget(d.corpo());
    passos->setObjectName(QStringLiteral("pnlPassos"));
    d.layoutCorpo()->addWidget(passos);

    // The destination step.
    auto *pDestino = new QWidget(passos);
    pDestino->setObjectName(QStringLiteral("pnlDestino"));
    auto *vd = new QVBoxLayout(pDestino);
    vd->addWidget(new QLabel(QStringLiteral("Selecione a mesa destino:"), pDestino));
    t.edDestino = new QLineEdit(pDestino);
    t.edDestino->setObjectName(QStringLiteral("edMesaDestino"));
    t.edDestino->setMaxLength(4);
    DialogoVenda::aceitarSoDigitos(t.edDestino); // a table number: a paste with letters is refused as the keys are
    vd->addWidget(t.edDestino);
    // The items step.
    auto *pItens = new QWidget(passos);
    pItens->setObjectName(QStringLiteral("pnlItens"));
    auto *vi = new QVBoxLayout(pItens);
    vi->addWidget(new QLabel(QStringLiteral("Selecione os itens:"), pItens));
    auto *posicao = new QHBoxLayout;
    vi->addLayout(posicao);
    t.lista = novaLista(pItens, vi, true);
    auto *botoesItens = new QHBoxLayout;
    vi->addLayout(botoesItens);
    passos->addWidget(pDestino);
    passos->addWidget(pItens);

    int destino = 0;
    auto paraDestino = [&] {
        t.regras.FiltrarPosicao(0);
        t.edDestino->clear();
        lbDestino->clear();
        passos->setCurrentWidget(pDestino);
        t.mostrar(0);
        t.edDestino->setFocus();
    };
    auto aceitarDestino = [&] {
        const std::optional<int> mesa = t.regras.ValidarDestino(t.edDestino->text(), true);
        if (!mesa) {
            t.edDestino->clear();
            t.edDestino->setFocus();
            return;
        }
        destino = *mesa;
        passos->setCurrentWidget(pItens);
        t.mostrar(0);
        t.lista->setFocus();
    };
    vd->addWidget(d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "\b", "Limpar", "Enter"}, 3,
                            [&](const QString &k) {
        t.edDestino->setFocus();
        if (k == QLatin1String(","))
            return;
        if (k == QLatin1String("Enter")) {
            if (!t.edDestino->text().trimmed().isEmpty())
                aceitarDestino();
            return;
        }
        if (!DialogoVenda::teclaDeEdicao(t.edDestino, k, {}) && t.edDestino->text().size() < 4)
            t.edDestino->insert(k);
    }));
    auto *bd = new QHBoxLayout;
    vd->addLayout(bd);
    auto *btnConfDestino = new QPushButton(QStringLiteral("Confirmar"), pDestino);
    btnConfDestino->setObjectName(QStringLiteral("btnConfirmarDestino"));
    auto *btnCancDestino = new QPushButton(QStringLiteral("Cancelar"), pDestino);
    btnCancDestino->setObjectName(QStringLiteral("btnCancelarDestino"));
    bd->addWidget(btnConfDestino);
    bd->addWidget(btnCancDestino);
    QObject::connect(btnConfDestino, &QPushButton::clicked, &d, aceitarDestino);
    QObject::connect(btnCancDestino, &QPushButton::clicked, &d, [&d] { d.reject(); });
    QObject::connect(t.edDestino, &QLineEdit::textChanged, &d, [&](const QString &s) { lbDestino->setText(s.trimmed()); });

    if (t.regras.PosicaoDisponivel()) {
        posicao->addWidget(new QLabel(QStringLiteral("Posição:"), pItens));
        auto *menos = new QPushButton(QStringLiteral("- 1"), pItens);
        menos->setObjectName(QStringLiteral("spbDecPosicao"));
        t.lblPosicao = new QLabel(pItens);
        t.lblPosicao->setObjectName(QStringLiteral("lblPosicao"));
        auto *mais = new QPushButton(QStringLiteral("+ 1"), pItens);
        mais->setObjectName(QStringLiteral("spbIncPosicao"));
        posicao->addWidget(menos);
        posicao->addWidget(t.lblPosicao);
        posicao->addWidget(mais);
        QObject::connect(menos, &QPushButton::clicked, &d, [&] {
            t.regras.PosicaoMenos();
            t.mostrar(0);
        });
        QObject::connect(mais, &QPushButton::clicked, &d, [&] {
            t.regras.PosicaoMais();
            t.mostrar(0);
        });
    }
    bool sim = false;
    auto mk = [&](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto, pItens);
        b->setObjectName(QString::fromLatin1(nome));
        botoesItens->addWidget(b);
        return b;
    };
    t.marcar = mk(QStringLiteral("Marcar Todos"), "btnMarcarTodos");
    t.desmarcar = mk(QStringLiteral("Desmarcar Todos"), "btnDesmarcarTodos");
    t.confirmar = mk(QStringLiteral("Confirmar"), "btnConfirmar");
    QPushButton *cancelar = mk(QStringLiteral("Cancelar"), "btnCancelar");
    QPushButton *fechar = mk(QStringLiteral("Fechar"), "btnFechar");
    t.conectar();
    QObject::connect(t.confirmar, &QPushButton::clicked, &d, [&] {
        switch (t.regras.Confirmar(QString::number(destino), true)) {
        case Itens::Resultado::Transferidos:
        case Itens::Resultado::MesaTransferida:
            sim = t.aposTransferencia(d);
            return;
        default:
            paraDestino(); // refused: back to the destination step
            return;
        }
    });
    QObject::connect(cancelar, &QPushButton::clicked, &d, paraDestino);
    QObject::connect(fechar, &QPushButton::clicked, &d, [&d] { d.reject(); });
    d.aoConfirmar = [&] {
        if (passos->currentWidget() == pDestino && !t.edDestino->text().trimmed().isEmpty())
            aceitarDestino();
    };
    d.aoTecla = [&](int key, const QString &texto) {
        if (key == Qt::Key_Escape) {
            voltarFoco(d);
            return true;
        }
        if (d.focusWidget() == t.lista && key == Qt::Key_Space) {
            t.escolher(t.lista->currentRow());
            return true;
        }
        return d.focusWidget() == t.edDestino && !texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit();
    };
    d.setWindowState(Qt::WindowFullScreen);
    paraDestino();
    d.execSobreFundo();
    return sim;
}
