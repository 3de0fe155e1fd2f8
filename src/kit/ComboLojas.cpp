#include "kit/ComboLojas.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"

#include <QComboBox>

namespace ComboLojas {

QComboBox *Criar(QWidget *Painel)
{
    auto *cbx = new QComboBox(Painel);
    cbx->setObjectName(QStringLiteral("cbxLoja"));
    cbx->setToolTip(QStringLiteral("Selecione uma loja."));
    QObject::connect(cbx, qOverload<int>(&QComboBox::activated), cbx, [cbx] {
        const int codigo = TMDLojas::ExibirCodigoLoja(cbx->currentText());
        if (codigo > 0)
            MDIdentity->iLOJ_CODIGO = codigo;
        else
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
    });
    return cbx;
}

bool Preencher(QWidget *Painel, QComboBox *Combo, const QString &Form)
{
    QStringList lojas;
    TMDCore &md = ModuloAtual();
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, Form))
        return false;
    Combo->addItems(lojas);
    Painel->setEnabled(MDIdentity(md).bMultiLoja);
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        Combo->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    return true;
}

} // namespace ComboLojas
