/*
 * Reads the joined cards of one sale and, if there are some, shows them as tiles in a modal dialog
 * with two paging buttons. The list is read before the dialog is built, so a sale without joined
 * cards opens no window. Nothing is chosen here: each way out just closes.
 */
#include "sale/card/ui/TfrmCartaoConjunto.h"

#include "core/TMDIdentity.h"
#include "sale/card/ConsultaCartao.h"
#include "kit/DialogoVenda.h"
#include "kit/TileVenda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

bool TfrmCartaoConjunto::ExibirForm(int VEN_CONTROLE)
{
    std::vector<qint64> cartoes;
    // A failed reading and an empty list both give false, so the caller cannot tell them apart.
    if (!ConsultaCartao::CartoesConjuntos(MDIdentity->dCAI_DATA, VEN_CONTROLE, cartoes) || cartoes.empty())
        return false;
    DialogoVenda d(QStringLiteral("Cartões Conjuntos"));
    d.setObjectName(QStringLiteral("frmCartaoConjunto"));
    d.telaCheiaVenda({.corpoInteiro = true, .relogioSegundos = 30});
    auto *titulo = new QLabel(QStringLiteral("Cartões Conjuntos"), d.corpo());
    QFont f = titulo->font();
    f.setPointSize(16);
    f.setBold(true);
    titulo->setFont(f);
    d.layoutCorpo()->addWidget(titulo, 0, Qt::AlignHCenter);
    auto *linha = new QHBoxLayout;
    d.layoutCorpo()->addLayout(linha, 1);
    // The tiles only show: nothing in the grid changes the sale (Ctrl+Delete included).
    auto *grade = new QListWidget(d.corpo());
    grade->setObjectName(QStringLiteral("dbgCartoes"));
    grade->setViewMode(QListView::IconMode);
    grade->setFlow(QListView::LeftToRight);
    grade->setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the tiles be dragged around.
    grade->setMovement(QListView::Static);
    grade->setGridSize(QSize(130, 64));
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (qint64 c : cartoes) {
        // Passing the list as parent also inserts the item, so no addItem is needed.
        auto *item = new QListWidgetItem(QString::number(c), grade);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(QSize(120, 56));
    }
    linha->addWidget(grade, 1);
    auto *paginas = new QVBoxLayout;
    linha->addLayout(paginas);
    const struct {
        const char *nome, *texto;
        int sentido;
    } setas[] = {{"btnPaginaAcima", "▲", -1}, {"btnPaginaAbaixo", "▼", 1}};
    for (const auto &s : setas) {
        auto *b = new QPushButton(QString::fromUtf8(s.texto), d.corpo());
        b->setObjectName(QString::fromLatin1(s.nome));
        b->setMinimumSize(60, 120);
        // The direction is copied into the lambda, which runs long after this loop step has ended.
        QObject::connect(b, &QPushButton::clicked, &d, [grade, sentido = s.sentido] { Untfuncoes::PaginarGrade(grade, sentido); });
        paginas->addWidget(b, 1);
    }
    d.aoConfirmar = [&d] { d.reject(); };
    d.botao(QStringLiteral("Cancelar"), [&d] { d.reject(); })->setObjectName(QStringLiteral("btnCancelar"));
    d.exec();
    // The dialog's result is ignored: true means that cards were shown.
    return true;
}
