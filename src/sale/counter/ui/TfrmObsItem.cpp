#include "sale/counter/ui/TfrmObsItem.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/ClientDataSet.h"
#include "sale/counter/ObservacaoItem.h"
#include "kit/DialogoVenda.h"
#include "sale/counter/ui/TfrmObservacao.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void preencher(QListWidget *lw, const QList<ObservacaoItem::Observacao> &lista, bool comCodigo)
{
    lw->clear();
    for (const auto &o : lista) {
        auto *it = new QListWidgetItem(comCodigo ? QString::number(o.first).rightJustified(4) + QStringLiteral("  ") + o.second
                                                 : o.second,
                                       lw);
        it->setData(Qt::UserRole, o.first);
    }
    if (lw->count())
        lw->setCurrentRow(lw->count() - 1);
}

// The receipt row's mark: "(Obs)" while the item has coded observations.
void marcarCupom(ClientDataSet *cupom, const ObservacaoItem &regras)
{
    if (!cupom || !cupom->Active() || !cupom->hasField(QStringLiteral("Observacao")))
        return;
    if (!cupom->Locate(QStringLiteral("VIT_NUMLANCTO"), {SqlValue(regras.NumeroAtual())}))
        return;
    cupom->Edit();
    cupom->setValue(QStringLiteral("Observacao"), regras.Lancadas().isEmpty() ? QString() : QStringLiteral("(Obs)"));
    cupom->Post();
}
// The typed observation of the current item, edited on the touch keypad and stored.
bool editarDigitada(ObservacaoItem &regras)
{
    QString texto = regras.Digitada();
    if (!TfrmTouchObservacao::ExibirForm(regras.ProdutoAtual(), regras.DescricaoAtual(), texto))
        return false;
    regras.GravarDigitada(texto, true);
    return true;
}
} // namespace

bool TfrmObsItem::ExibirForm(bool OBS_OBRIGATORIA, bool PreVenda)
{
    ObservacaoItem regras(PreVenda);
    if (!regras.TemItem()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item lançado."));
        return false;
    }
    if (!ObservacaoItem::LojaTemObservacao()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há observação cadastrada."));
        return false;
    }
    const int bookmark = regras.NumeroAtual();
    DialogoVenda d(QStringLiteral("Observação de Item"));
    d.setObjectName(QStringLiteral("frmObsItem"));
    d.rodapeVenda();
    auto *lbItem = new QLabel(d.corpo());
    lbItem->setObjectName(QStringLiteral("lbItem"));
    d.layoutCorpo()->addWidget(lbItem);
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edCodigo"));
    ed->setMaxLength(4);
    d.layoutCorpo()->addWidget(ed);
    auto *lbDesc = new QLabel(d.corpo());
    lbDesc->setObjectName(QStringLiteral("lbDescricao"));
    d.layoutCorpo()->addWidget(lbDesc);
    auto *lw = new QListWidget(d.corpo());
    lw->setObjectName(QStringLiteral("lstObservacoes"));
    lw->setFocusPolicy(Qt::NoFocus);
    d.layoutCorpo()->addWidget(lw);
    auto mostrar = [&] {
        lbItem->setText(QString::number(regras.NumeroAtual()) + QStringLiteral(" - ") + regras.DescricaoAtual());
        preencher(lw, regras.Lancadas(), true);
    };
    auto tratar = [&](const QString &codigo) {
        const ObservacaoItem::Resultado r = regras.AlternarCodigo(codigo);
        if (r != ObservacaoItem::Resultado::Falhou)
            ed->clear();
        lbDesc->clear();
        mostrar();
        ed->setFocus();
    };
    d.aoConfirmar = [&] {
        if (!ed->text().isEmpty())
            tratar(ed->text());
    };
    d.aoCancelar = [&] {
        if (regras.PodeFechar(OBS_OBRIGATORIA))
            d.accept();
    };
    auto consulta = [&] {
        int codigo = 0;
        if (TfrmConsObservacao::ExibirForm(codigo) && codigo > 0)
            tratar(QString::number(codigo));
    };
    auto excluirTudo = [&] {
        if (Untfuncoes::Confirmar(QStringLiteral("Exclui todas observações?"), false, 2)) {
            regras.ExcluirTodas();
            lbDesc->clear();
            mostrar();
        }
    };
    d.aoTecla = [&](int key, const QString &t) {
        switch (key) {
        case Qt::Key_F2: consulta(); return true;
        case Qt::Key_F4: excluirTudo(); return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!OBS_OBRIGATORIA) {
                ClientDataSet &it = regras.itens();
                key == Qt::Key_Up ? it.Prior() : it.Next();
                if (it.Eof())
                    it.Last();
                mostrar();
            }
            return true;
        default:
            break;
        }
        if (key == Qt::Key_Backspace || t.isEmpty())
            return false;
        return !t.at(0).isDigit();
    };
    d.botao(QStringLiteral("&Consulta [F2]"), consulta);
    d.botao(QStringLiteral("&Excluir Tudo [F4]"), excluirTudo);
    d.botao(QStringLiteral("&Fechar [ESC]"), [&] { d.aoCancelar(); });
    mostrar();
    ed->setFocus();
    d.execSobreFundo();
    if (!OBS_OBRIGATORIA)
        (void)regras.LocalizarItem(bookmark); // back to the item shown before, when still there
    return true;
}

bool TfrmTouchObsItem::ExibirForm(ClientDataSet *cdsCupom, bool OBS_OBRIGATORIA, bool PreVenda, bool ExibirTeclaAtalho)
{
    ObservacaoItem regras(PreVenda);
    if (!cdsCupom || !cdsCupom->Active() || cdsCupom->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item lançado."));
        return false;
    }
    cdsCupom->Last();
    int ativo = int(cdsCupom->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
    (void)regras.LocalizarItem(ativo); // the last item of the list
    if (ObservacaoItem::Permitidas(regras.ProdutoAtual()).isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há observação cadastrada."));
        return false;
    }
    DialogoVenda d(QStringLiteral("Observação Personalizada"));
    d.setObjectName(QStringLiteral("frmTouchObsItem"));
    d.telaCheiaVenda({.corpoInteiro = true, .relogioSegundos = 30});
    auto *itens = new QListWidget(d.corpo());
    itens->setObjectName(QStringLiteral("lstCupom"));
    for (int i = 1; i <= cdsCupom->RecordCount(); ++i) {
        cdsCupom->setRecNo(i);
        auto *it = new QListWidgetItem(cdsCupom->FieldByName(QStringLiteral("Linha1")).asString(), itens);
        it->setData(Qt::UserRole, cdsCupom->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
    }
    itens->setCurrentRow(itens->count() - 1);
    auto *permitidas = new QListWidget(d.corpo());
    permitidas->setObjectName(QStringLiteral("lstPermitidas"));
    auto *lancadas = new QListWidget(d.corpo());
    lancadas->setObjectName(QStringLiteral("lstLancadas"));
    auto *digitada = new QLabel(d.corpo());
    digitada->setObjectName(QStringLiteral("lbDigitada"));
    for (QWidget *w : {static_cast<QWidget *>(itens), static_cast<QWidget *>(permitidas),
                       static_cast<QWidget *>(lancadas), static_cast<QWidget *>(digitada)})
        d.layoutCorpo()->addWidget(w);
    auto mostrar = [&] {
        preencher(permitidas, ObservacaoItem::Permitidas(regras.ProdutoAtual()), false);
        preencher(lancadas, regras.Lancadas(), false);
        digitada->setText(regras.Digitada());
    };
    QObject::connect(itens, &QListWidget::currentRowChanged, itens, [&](int row) {
        if (row < 0)
            return;
        const int numero = itens->item(row)->data(Qt::UserRole).toInt();
        if (!regras.LocalizarItem(numero)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Item não encontrado."));
            return;
        }
        ativo = numero;
        mostrar();
    });
    QObject::connect(permitidas, &QListWidget::itemClicked, permitidas, [&](QListWidgetItem *it) {
        (void)regras.Alternar(it->data(Qt::UserRole).toInt(), it->text()); // a failure was shown or logged by the data module
        marcarCupom(cdsCupom, regras);
        mostrar();
    });
    QObject::connect(lancadas, &QListWidget::itemClicked, lancadas, [&](QListWidgetItem *it) {
        // declined: the observation stays
        (void)regras.ExcluirPerguntando(it->data(Qt::UserRole).toInt(), ObservacaoItem::Exclusao::TouchLancada);
        marcarCupom(cdsCupom, regras);
        mostrar();
    });
    auto excluirTudo = [&] {
        if (Untfuncoes::Confirmar(QStringLiteral("Excluir todas observações deste item?"), false, 2)) {
            regras.ExcluirTodas(ObservacaoItem::Exclusao::TouchTodas);
            marcarCupom(cdsCupom, regras);
            mostrar();
        }
    };
    auto digitar = [&] {
        if (editarDigitada(regras))
            mostrar();
    };
    auto fechar = [&] {
        cdsCupom->Last();
        (void)regras.LocalizarItem(int(cdsCupom->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger())); // the last item of the list
        if (regras.PodeFechar(OBS_OBRIGATORIA))
            d.accept();
        else
            (void)regras.LocalizarItem(ativo); // back to the item in work
    };
    const QString f4 = ExibirTeclaAtalho ? QStringLiteral(" (F4)") : QString();
    const QString f7 = ExibirTeclaAtalho ? QStringLiteral(" (F7)") : QString();
    d.botao(QStringLiteral("Excluir observações do item") + f4, excluirTudo);
    d.botao(QStringLiteral("Observação Digitada"), digitar);
    d.botao(QStringLiteral("Fechar") + f7, fechar);
    d.aoCancelar = [] {};
    d.aoConfirmar = [&] {
        if (permitidas->hasFocus() && permitidas->currentItem())
            emit permitidas->itemClicked(permitidas->currentItem());
    };
    d.aoTecla = [&](int key, const QString &) {
        if (key == Qt::Key_F4) {
            excluirTudo();
            return true;
        }
        if (key == Qt::Key_F7) {
            fechar();
            return true;
        }
        return false;
    };
    mostrar();
    permitidas->setFocus();
    d.exec();
    return true;
}

void TfrmTouchMenuObservacao::ExibirForm(ClientDataSet *cdsCupom, bool ExibirTeclaAtalho)
{
    DialogoVenda d(QStringLiteral("Menu Observação"));
    d.setObjectName(QStringLiteral("frmTouchMenuObservacao"));
    d.rodapeVenda();
    d.botao(QStringLiteral("Digitada"), [&] {
        if (!cdsCupom || cdsCupom->IsEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Item não lançado."));
            return;
        }
        ObservacaoItem regras;
        if (!regras.LocalizarItem(int(cdsCupom->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()))) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Item não lançado."));
            return;
        }
        editarDigitada(regras);
        d.accept();
    });
    d.botao(QStringLiteral("Personalizada"), [&] {
        if (TfrmTouchObsItem::ExibirForm(cdsCupom, false, false, ExibirTeclaAtalho))
            d.accept();
    });
    d.botao(QStringLiteral("Fechar [ESC]"), [&] { d.reject(); });
    d.execSobreFundo();
}
