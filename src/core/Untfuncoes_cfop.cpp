#include "core/Untfuncoes_cfop.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"

namespace Untfuncoes {

namespace {

QString ufDaLoja(TMDCore &md)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT C.CID_UF FROM CADLOJA L LEFT JOIN CADCIDADE C ON L.CID_CODIGO = C.CID_CODIGO "
                                    "WHERE L.LOJ_CODIGO = :L"),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLOJ_CODIGO}}) != TMDDatabase::rsOk
        || ds->IsEmpty())
        return QString();
    return ds->Field(0).asString();
}

bool cfopCadastrado(TMDCore &md, const QString &cfop)
{
    bool numero = false;
    const qint64 n = cfop.toLongLong(&numero);
    if (!numero)
        return false; // a text the numeric column can never hold
    DataSetPtr ds;
    return MDDatabase(md).Consultar(QStringLiteral("SELECT CFO_CODIGO FROM CADCFOP WHERE CFO_CODIGO = :C"), ds,
                        TMDDatabase::ibtAuxiliar, {{"C", n}}) == TMDDatabase::rsOk
        && !ds->IsEmpty();
}

} // namespace

bool ConferirCFOP(TMDCore &md, const QString &CFOP, const QString &UF, const QString &Direcao, bool VerificarUF, QString &Recusa)
{
    Recusa.clear();
    if (CFOP.trimmed().isEmpty())
        return true;
    if (!cfopCadastrado(md, CFOP)) {
        Recusa = QStringLiteral("CFOP inválido.");
        return false;
    }
    if (CFOP.size() != 4)
        return true;
    // The store's state is read only for a check that compares it.
    const QString ufLoja = VerificarUF ? ufDaLoja(md) : QString();
    const bool entrada = Direcao.toUpper() == QLatin1String("E");
    const QChar d = CFOP.at(0);
    QString msg;
    if (entrada) {
        if (d == QLatin1Char('5') || d == QLatin1Char('6') || d == QLatin1Char('7'))
            msg = QStringLiteral("CFOP incorreto. CFOPs iniciados por 5, 6 ou 7 referem-se \ra saídas de produtos e/ou "
                                 "prestações de serviços.");
        else if (d == QLatin1Char('1') && VerificarUF && UF != ufLoja)
            msg = QStringLiteral("CFOP incorreto. CFOPs iniciados por 1 referem-se a entradas e/ou \raquisições de "
                                 "produtos/serviços de fornecedor do mesmo estado.");
        else if (d == QLatin1Char('2') && VerificarUF && UF == ufLoja)
            msg = QStringLiteral("CFOP incorreto. CFOPs iniciados por 2 referem-se a entradas e/ou\raquisições de "
                                 "produtos/serviços de fornecedor de outros estados.");
        else if (d == QLatin1Char('3') && VerificarUF && UF != QLatin1String("EX"))
            msg = QStringLiteral("CFOP incorreto. CFOPs iniciados por 3 referem-se a entradas e/ou \raquisições de "
                                 "produtos/serviços de fornecedor do exterior.");
    } else {
        if (d == QLatin1Char('1') || d == QLatin1Char('2') || d == QLatin1Char('3'))
            msg = QStringLiteral("CFOP incorreto. CFOPs iniciados por 1, 2 ou 3 referem-se \ra entradas e/ou "
                                 "aquisições de produtos.");
        else if (d == QLatin1Char('5') && VerificarUF && UF != ufLoja)
            msg = QStringLiteral("CFOP incorreto. CFOPs iniciados por 5 referem-se a saídas de \rprodutos e/ou "
                                 "prestações de serviços de clientes do mesmo estado.");
        else if (d == QLatin1Char('6') && VerificarUF && UF == ufLoja)
            msg = QStringLiteral("CFOP incorreto. CFOPs iniciados por 6 referem-se a saídas de \rprodutos e/ou "
                                 "prestações de serviços de clientes de outros estado.");
        else if (d == QLatin1Char('7') && VerificarUF && UF != QLatin1String("EX"))
            msg = QStringLiteral("CFOP incorreto. CFOPs iniciados por 7 referem-se a saídas de \rprodutos e/ou "
                                 "prestações de serviços de clientes do exterior.");
    }
    Recusa = msg;
    return msg.isEmpty();
}

bool ValidarCFOP(const QString &CFOP, const QString &UF, const QString &Direcao, bool VerificarUF)
{
    QString recusa;
    if (ConferirCFOP(ModuloAtual(), CFOP, UF, Direcao, VerificarUF, recusa))
        return true;
    Mensagem(kAtencao, recusa);
    return false;
}

} // namespace Untfuncoes
