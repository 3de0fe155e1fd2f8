#include "sale/manual/RegrasManual.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "sale/manual/TmdManual.h"
#include "sale/model/Untfuncoes_venda.h"

namespace RegrasManual {

namespace {
bool letra(QChar c) { return c == QLatin1Char('F') || c == QLatin1Char('I') || c == QLatin1Char('N'); }
bool separador(QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('.'); }
} // namespace

QString TeclaAliquota(const QString &texto, bool selecionado, QChar tecla)
{
    const QChar c = tecla.toUpper();
    if (texto.isEmpty() || selecionado)
        return c.isDigit() || letra(c) ? QString(c) : texto;
    if (letra(texto.back()))
        return texto.size() == 1 && c == texto.back() ? texto + c : texto; // only FF, II, NN
    if (texto.size() >= 5)
        return texto;
    if (c.isDigit())
        return texto + c;
    if (separador(c) && !texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('.')))
        return texto + c;
    return texto;
}

bool ConfirmarAliquota(QString &aliquota)
{
    QString t = aliquota.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!t.isEmpty() && Untfuncoes::FormatarAliquota(t)) {
        aliquota = t;
        return true;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Alíquota inválida."));
    aliquota.clear();
    return false;
}

CupomEncontrado BuscarCupom(TmdManual &manual, int PDV_CODIGO, const QString &COO)
{
    CupomEncontrado r;
    if (COO.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o COO do Cupom Fiscal."));
        return r;
    }
    r.coo = Untfuncoes::StrZero(COO.trimmed(), 6);
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT DISTINCT VEN_NUMSERIE FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA > :DATA "
                                             "AND PDV_CODIGO = :PDV AND VEN_COO = :COO AND VEN_TIPOVENDA <> 5 AND "
                                             "VEN_SITUACAO = 'F' AND VEN_NUMSERIE IS NOT NULL"),
                              ds, TMDDatabase::ibtPrincipal,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", MDIdentity->dCAI_DATA.addDays(-30)},
                               {"PDV", PDV_CODIGO}, {"COO", r.coo}})
        != TMDDatabase::rsOk)
        return r; // the database layer told the operator
    QStringList series;
    for (ds->First(); !ds->Eof(); ds->Next())
        series << ds->FieldByName(QStringLiteral("VEN_NUMSERIE")).asString();
    if (series.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cupom Fiscal não encontrado ou foi registrado \rhá mais de 30 dias. "
                                                      "Não foi possível fazer o  \rrelacionamento."));
        return r;
    }
    if (series.size() == 1) {
        if (manual.CupomVinculadoNF(series.front(), r.coo, true)) {
            r.situacao = CupomEncontrado::Situacao::Vinculado;
            return r;
        }
        r.situacao = CupomEncontrado::Situacao::Escolhido;
        r.serie = series.front();
        return r;
    }
    for (const QString &s : series)
        if (!manual.CupomVinculadoNF(s, r.coo, false))
            r.series << s;
    if (r.series.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cupom Fiscal já vinculado a outra Nota."));
        r.situacao = CupomEncontrado::Situacao::Vinculado;
    } else if (r.series.size() == 1) {
        r.situacao = CupomEncontrado::Situacao::Escolhido;
        r.serie = r.series.front();
    } else {
        r.situacao = CupomEncontrado::Situacao::Escolher;
    }
    return r;
}

} // namespace RegrasManual
