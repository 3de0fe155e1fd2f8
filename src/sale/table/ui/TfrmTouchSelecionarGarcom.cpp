#include "sale/table/ui/TfrmTouchSelecionarGarcom.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/table/Garcons.h"
#include "kit/DialogoVenda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

bool TfrmTouchSelecionarGarcom::ExibirForm(int &iGAR_CODIGO, QString &GAR_NOME, int TipoVenda)
{
    Q_UNUSED(TipoVenda);
    const std::optional<std::vector<Garcons::Garcom>> lido = Garcons::GarconsAtivos();
    if (!lido)
        return false; // told by the database layer
    const std::vector<Garcons::Garcom> &garcons = *lido;
    if (garcons.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há nenhum garçom cadastrado."));
        iGAR_CODIGO = 0;
        return false;
    }
    DialogoVenda d(QStringLiteral("Selecionar Garçom"));
    d.setObjectName(QStringLiteral("frmTouchSelecionarGarcom"));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Selecione o garçom:"), d.corpo()));
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("lstGarcons"));
    for (const Garcons::Garcom &g : garcons)
        lista->addItem(g.FUN_NOME);
    lista->setCurrentRow(0);
    d.layoutCorpo()->addWidget(lista);
    auto *painelCodigo = new QWidget(d.corpo());
    painelCodigo->setObjectName(QStringLiteral("pnlCodigo"));
    auto *lc = new QHBoxLayout(painelCodigo);
    auto *edCodigo = new QLineEdit(painelCodigo);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaxLength(5);
    lc->addWidget(new QLabel(QStringLiteral("Código"), painelCodigo));
    lc->addWidget(edCodigo);
    d.layoutCorpo()->addWidget(painelCodigo);
    painelCodigo->hide();

    int escolhido = -1;
    auto escolher = [&](int linha) {
        if (linha < 0 || linha >= int(garcons.size())) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Garçom inválido."));
            return;
        }
        escolhido = linha;
        d.accept();
    };
    auto confirmarCodigo = [&] {
        if (edCodigo->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o código do Garçom."));
            edCodigo->setFocus();
            return;
        }
        const int codigo = edCodigo->text().trimmed().toInt();
        for (size_t i = 0; i < garcons.size(); ++i)
            if (garcons[i].FUN_CODIGO == codigo) {
                lista->setCurrentRow(int(i));
                escolher(int(i));
                return;
            }
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código do Garçom inválido."));
        edCodigo->clear();
        edCodigo->setFocus();
    };
    QObject::connect(lista, &QListWidget::itemClicked, lista, [&](QListWidgetItem *item) { escolher(lista->row(item)); });
    d.botao(QStringLiteral("Informar por código"), [&] {
        painelCodigo->setVisible(!painelCodigo->isVisible());
        if (painelCodigo->isVisible()) {
            edCodigo->clear();
            edCodigo->setFocus();
        }
    })->setObjectName(QStringLiteral("btnCodigo"));
    d.layoutCorpo()->addWidget(d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "\b", "Limpar", "Enter"}, 3,
                                         [&](const QString &k) {
        if (k == QLatin1String(","))
            return;
        if (!DialogoVenda::teclaDeEdicao(edCodigo, k, confirmarCodigo) && edCodigo->text().size() < 5)
            edCodigo->insert(k);
    }));
    auto confirmar = [&] {
        if (painelCodigo->isVisible())
            confirmarCodigo();
        else
            escolher(lista->currentRow());
    };
    d.aoConfirmar = confirmar;
    d.aoTecla = DialogoVenda::soDigitos(edCodigo);
    d.aoCancelar = [&] {
        if (edCodigo->hasFocus())
            lista->setFocus();
        else
            d.reject();
    };
    d.botoesConfirmarCancelar(true, confirmar);
    lista->setFocus();
    if (d.execSobreFundo() != QDialog::Accepted || escolhido < 0)
        return false;
    iGAR_CODIGO = garcons[size_t(escolhido)].FUN_CODIGO;
    GAR_NOME = garcons[size_t(escolhido)].FUN_NOME;
    return true;
}
