/*
 * Sets up the scale attached to a terminal, with every choice kept on the terminal's CADPDV row.
 * Configurar reads the row and either refuses, opens the maker library's dialog or hands over to
 * the caller's Urano dialog. Ler, Gravar and Testar work on a model and a port held as positions
 * in ModelosUrano and PortasUrano, and Validar guards both writing and testing. Reads go through
 * ibtAuxiliar and the update through ibtPrincipal.
 */
#include "backoffice/config/balanca/ConfigBalanca.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/DataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "production/balanca/Balanca.h"

namespace ConfigBalanca {

// PDV_MODELOBALANCA stores the position in this list, so inserting or reordering entries would
// change what rows already saved mean.
QStringList ModelosUrano()
{
    return {QStringLiteral("URANO 10 ou 11"), QStringLiteral("URANO 6"), QStringLiteral("URANO 12 Ou UDC POP"), QStringLiteral("US POP"),
            QStringLiteral("CP POP L0"),      QStringLiteral("CP POP1"), QStringLiteral("URANO C"),             QStringLiteral("URANO 12 Ou UDC POP")};
}

// The row keeps the position, not the name: a stored 2 is COM3.
QStringList PortasUrano()
{
    return {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"), QStringLiteral("COM5")};
}

bool Ler(TMDCore &md, int pdv, Urano &u)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT COALESCE(PDV_MODELOBALANCA, 0) AS MODELO, COALESCE(PDV_PORTABALANCA, 0) AS PORTA FROM CADPDV "
                                                "WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"PDV", pdv}})
        != TMDDatabase::rsOk)
        return false;
    // Reset only after the query succeeded, so a failed read leaves the caller's values alone. A
    // terminal without a row still returns true, with 0 and 0.
    u = Urano{};
    if (!ds->IsEmpty()) {
        // A value outside the lists shows the first entry.
        const int m = int(ds->FieldByName(QStringLiteral("MODELO")).asInteger());
        const int p = int(ds->FieldByName(QStringLiteral("PORTA")).asInteger());
        // With eight models, 7 is the last position kept and 8 falls back to 0.
        u.modelo = m >= 0 && m < ModelosUrano().size() ? m : 0;
        u.porta = p >= 0 && p < PortasUrano().size() ? p : 0;
    }
    return true;
}

// Also refuses -1, the index a Qt combo box gives when nothing is selected.
bool Validar(int modelo, int porta)
{
    if (modelo < 0 || modelo >= ModelosUrano().size()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Preencha o campo MODELO DA BALANÇA."));
        return false;
    }
    if (porta < 0 || porta >= PortasUrano().size()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Preencha o campo PORTA DA BALANÇA."));
        return false;
    }
    return true;
}

Gravacao Gravar(TMDCore &md, int pdv, int modelo, int porta)
{
    // The values are checked before the question is asked, so nobody confirms data that would then
    // be refused.
    if (!Validar(modelo, porta) || !Untfuncoes::Confirmar(QStringLiteral("Confirma a alteração dos dados?")))
        return Gravacao::Recusada;
    return MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADPDV SET PDV_MODELOBALANCA = :M, PDV_PORTABALANCA = :P "
                                                     "WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                                      3, TMDDatabase::ibtPrincipal, {{"M", modelo}, {"P", porta}, {"LOJ", MDIdentity(md).iLojaPadrao}, {"PDV", pdv}})
                   == TMDDatabase::rsOk
               ? Gravacao::Gravada
               : Gravacao::Falhou;
}

bool Testar(TMDCore &md, int pdv, int modelo, int porta)
{
    // A serial port belongs to the machine running this code, so trying it from another terminal
    // would test the wrong COM port. This comes before the value checks.
    if (MDIdentity(md).iPDV_CODIGO != pdv) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("Dirija-se até o PDV onde encontra-se a balança para realização do teste. (PDV %1)").arg(pdv));
        return false;
    }
    if (!Validar(modelo, porta))
        return false;
    // Validar has already bounded porta, which at() requires. The scale library takes the model as
    // an index but the port by its name.
    const QString nome = PortasUrano().at(porta);
    if (Balanca::TestarPortaUrano(modelo, nome)) {
        Untfuncoes::Mensagem(QStringLiteral("INFORMAÇÃO"), QStringLiteral("Conexão estabelecida com sucesso na porta %1.").arg(nome));
        return true;
    }
    Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Não foi possivel conectar na porta %1").arg(nome));
    return false;
}

void Configurar(TMDCore &md, const std::function<void(int pdv)> &abrirUrano, void *janela)
{
    const TMDIdentity &id = MDIdentity(md);
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT PDV_MARCABALANCA, PDV_BALANCA FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"), ds,
                                 TMDDatabase::ibtAuxiliar, {{"LOJ", id.iLojaPadrao}, {"PDV", id.iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return; // told by the query
    // The field is read only when there is a row; otherwise the value stays null and the IsEmpty
    // test below refuses.
    const SqlValue balanca = ds->IsEmpty() ? SqlValue() : ds->FieldByName(QStringLiteral("PDV_BALANCA"));
    // An empty mark counts as a scale; only "N" says there is none.
    if (ds->IsEmpty() || (!balanca.isNull() && balanca.asString().trimmed().toUpper() == QLatin1String("N"))) {
        Untfuncoes::MensagemSistema(QStringLiteral("ATENÇÃO"), QStringLiteral("Este PDV não está configurado para trabalhar com balança."));
        return;
    }
    const SqlValue marca = ds->FieldByName(QStringLiteral("PDV_MARCABALANCA"));
    // A null or 0 brand goes to the maker library's dialog, any other number to the Urano one.
    if (marca.isNull() || marca.asInteger() == 0)
        (void)Balanca::ConfigurarPcScale(janela); // a failure was shown by the library
    else
        abrirUrano(id.iPDV_CODIGO);
    // Reached from both branches, even when the library's dialog failed; the early returns above
    // leave no audit row.
    MDLogs(md).GravarLogBD(id.iLojaPadrao, 25, 4, QString());
}

} // namespace ConfigBalanca
