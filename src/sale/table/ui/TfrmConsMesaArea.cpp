#include "sale/table/ui/TfrmConsMesaArea.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/table/AreasMesa.h"
#include "kit/DialogoVenda.h"
#include "kit/PainelTeclado.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFont fonteColunas()
{
    QFont f(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

QString colunaArea(const QString &area)
{
    return area.left(30).leftJustified(32);
}

// The text as rich text, its part matching the search (at its start, or anywhere) in that colour.
QString destacar(const QString &texto, const QString &busca, bool inicio, const QString &cor)
{
    const auto escapar = [](const QString &t) { return t.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")); };
    const int pos = busca.isEmpty() ? -1 : (inicio ? (texto.startsWith(busca, Qt::CaseInsensitive) ? 0 : -1)
                                                   : texto.indexOf(busca, 0, Qt::CaseInsensitive));
    if (pos < 0)
        return escapar(texto);
    return escapar(texto.left(pos)) + QStringLiteral("<span style=\"color:%1\">").arg(cor) + escapar(texto.mid(pos, busca.size()))
           + QStringLiteral("</span>") + escapar(texto.mid(pos + busca.size()));
}

} // namespace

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
    // The keyboard list in two columns under their headings, "Área" and "Mesa".
    if (!Touch) {
        auto *cab = new QLabel(colunaArea(QStringLiteral("Área")) + QStringLiteral("Mesa"), d.corpo());
        cab->setObjectName(QStringLiteral("lblColunas"));
        cab->setFont(fonteColunas());
        cab->setStyleSheet(QStringLiteral("font-weight: bold; padding-left: 4px;"));
        d.layoutCorpo()->addWidget(cab);
    }
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("lstMesas"));
    if (!Touch)
        lista->setFont(fonteColunas());
    d.layoutCorpo()->addWidget(lista);
    std::vector<AreasMesa::MesaArea> visiveis;
    // Keyboard: the part of each cell that matches the search is drawn in maroon, in yellow on
    // the current row (navy).
    auto pintar = [&](int linha, bool atual) {
        if (Touch || linha < 0 || linha >= int(visiveis.size()))
            return;
        const AreasMesa::MesaArea &m = visiveis[size_t(linha)];
        auto *rotulo = new QLabel(lista);
        rotulo->setFont(fonteColunas());
        rotulo->setTextFormat(Qt::RichText);
        rotulo->setStyleSheet(atual ? QStringLiteral("background: navy; color: white; padding-left: 4px;")
                                    : QStringLiteral("padding-left: 4px;"));
        const QString cor = atual ? QStringLiteral("yellow") : QStringLiteral("maroon");
        const QString busca = edPesquisa->text().trimmed();
        rotulo->setText(destacar(colunaArea(m.VME_AREA), busca, modo->currentIndex() == 0, cor)
                        + destacar(QString::number(m.MES_CODIGO), busca, modo->currentIndex() == 0, cor));
        lista->setItemWidget(lista->item(linha), rotulo);
    };
    auto filtrar = [&] {
        visiveis = AreasMesa::Filtrar(*lidas, edPesquisa->text(), modo->currentIndex() == 0);
        lista->clear();
        for (const AreasMesa::MesaArea &m : visiveis)
            lista->addItem(Touch ? QStringLiteral("%1  -  Mesa %2").arg(m.VME_AREA).arg(m.MES_CODIGO)
                                 : colunaArea(m.VME_AREA) + QString::number(m.MES_CODIGO));
        for (int i = 0; i < int(visiveis.size()); ++i)
            pintar(i, i == 0);
        lista->setCurrentRow(visiveis.empty() ? -1 : 0);
    };
    QObject::connect(lista, &QListWidget::currentRowChanged, lista, [&, anterior = -1](int linha) mutable {
        pintar(anterior, false);
        pintar(linha, true);
        anterior = linha;
    });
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
