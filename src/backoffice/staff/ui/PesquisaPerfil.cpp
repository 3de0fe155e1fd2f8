/*
 * Looks up a row of CADPERFIL and fills the caller's code and name fields, either through the
 * search dialog or from a code already typed. Both ways are bound to the current store's
 * LOJ_CODIGO.
 */
#include "backoffice/staff/ui/PesquisaPerfil.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "kit/TfrmPesquisar.h"

#include <QLineEdit>

namespace PesquisaPerfil {

void Pesquisar(QLineEdit *codigo, QLineEdit *nome)
{
    // The dialog puts the chosen row's values into this list, and they are read back by position:
    // [1] is the code, [2] the name. Reordering the keys would swap the fields.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("PER_CODIGO"), {}}, {QStringLiteral("PER_NOME"), {}}};
    if (TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Perfil"), {{QStringLiteral("Nome"), QStringLiteral("PER_NOME")}},
                                 {{QStringLiteral("PER_NOME"), QStringLiteral("Nome"), {}, false},
                                  {QStringLiteral("PER_CODIGO"), QStringLiteral("Código"), {}, false}},
                                 chave, QStringLiteral("CADPERFIL"), QStringLiteral("PER_ATIVO = 'S' AND LOJ_CODIGO = :LOJA"),
                                 {{"LOJA", MDIdentity->iLOJ_CODIGO}})) {
        codigo->setText(chave[1].Valor);
        nome->setText(chave[2].Valor);
    } else {
        codigo->setFocus();
    }
}

void MostrarNome(QLineEdit *codigo, QLineEdit *nome)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    // Text that is not a number becomes 0 through toInt and is looked up as code 0. A failed query
    // and an empty result share the branch that clears both fields.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT PER_NOME FROM CADPERFIL WHERE LOJ_CODIGO = :LOJ AND PER_CODIGO = :PER"), ds,
                     TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"PER", codigo->text().trimmed().toInt()}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        nome->setText(ds->FieldByName(QStringLiteral("PER_NOME")).asString().trimmed());
    } else {
        codigo->clear();
        nome->clear();
    }
}

} // namespace PesquisaPerfil
