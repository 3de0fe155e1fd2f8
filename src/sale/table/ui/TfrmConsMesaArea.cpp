#include "sale/table/ui/TfrmConsMesaArea.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/table/AreasMesa.h"
#include "kit/DialogoVenda.h"
#include "kit/PainelTeclado.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

int TfrmConsMesaArea::ExibirForm(bool Touch)
{
    const std::optional<std::vector<AreasMesa::MesaArea>> lidas = AreasMesa::MesasAbertas();
    if (!lidas)
        return 0; // told by the database layer
    if (lidas->empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há mesa aberta ou em estado de conferência."));
        return 0;
    }
    DialogoVenda d(Touch ? QStringLiteral("Consulta de Lançamento") : QStringLiteral("Consulta de Produto"));
    d.setObjectName(Touch ? QStringLiteral("frmTouchConsMesaArea") : QStringLiteral("frmConsMesaArea"));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Consulta de área"), d.corpo()));
    auto *modo = new QComboBox(d.corpo());
    modo->setObjectName(QStringLiteral("cbModo"));
    if (Touch)
        modo->addItems({QStringLiteral("Início do Texto"), QStringLiteral("Parte do Texto")});
    else
        modo->addItems({QStringLiteral("INÍCIO DO TEXTO"), QStringLiteral("PARTE DO TEXTO")});
    d.layoutCorpo()->addWidget(modo);
    auto *edPesquisa = new QLineEdit(d.corpo());
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->setMaxLength(40);
    d.layoutCorpo()->addWidget(edPesquisa);
    // A touch terminal types the search on its own keys.
    if (Touch) {
        auto *teclas = new PainelTeclado(PainelTeclado::Tipo::Alfanumerico, d.corpo());
        teclas->setObjectName(QStringLiteral("pnlTeclado"));
        teclas->setAlvoPadrao(edPesquisa);
        d.layoutCorpo()->addWidget(teclas);
    }
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("lstMesas"));
    d.layoutCorpo()->addWidget(lista);
    std::vector<AreasMesa::MesaArea> visiveis;
    auto filtrar = [&] {
        visiveis = AreasMesa::Filtrar(*lidas, edPesquisa->text(), modo->currentIndex() == 0);
        lista->clear();
        for (const AreasMesa::MesaArea &m : visiveis)
            lista->addItem(QStringLiteral("%1  -  Mesa %2").arg(m.VME_AREA).arg(m.MES_CODIGO));
        lista->setCurrentRow(visiveis.empty() ? -1 : 0);
    };
    QObject::connect(edPesquisa, &QLineEdit::textChanged, edPesquisa, [&](const QString &t) {
        if (t != t.toUpper())
            edPesquisa->setText(t.toUpper());
        filtrar();
    });
    QObject::connect(modo, &QComboBox::currentIndexChanged, modo, [&](int) { filtrar(); });
    int escolhida = 0;
    auto escolher = [&] {
        const int linha = lista->currentRow();
        if (linha < 0 || linha >= int(visiveis.size()))
            return;
        escolhida = visiveis[size_t(linha)].MES_CODIGO;
        d.accept();
    };
    QObject::connect(lista, &QListWidget::itemActivated, lista, [&](QListWidgetItem *) { escolher(); });
    d.aoConfirmar = escolher;
    d.aoTecla = [&](int key, const QString &) {
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        const int n = lista->count();
        if (n > 0)
            lista->setCurrentRow(qBound(0, lista->currentRow() + (key == Qt::Key_Down ? 1 : -1), n - 1));
        return true;
    };
    d.botao(Touch ? QStringLiteral("Fechar") : QStringLiteral("&Fechar [ESC]"), [&d] { d.reject(); });
    filtrar();
    edPesquisa->setFocus();
    d.execSobreFundo();
    return escolhida;
}
