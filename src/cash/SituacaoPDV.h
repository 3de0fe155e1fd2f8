#pragma once
// What the terminal situation panel shows: the openings of the open cash days by situation, the
// open days of a 24-hour store with their terminals, and the check before one terminal's day is
// closed. Widget-free; the panel (TfrmConsSituPDV) presents it and calls the other screens.
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TMDCore;

struct LinhaSituacaoPDV
{
    QDate CAI_DATA;
    int PDV_CODIGO = 0;
    QString PDV_DESCRICAO;
    int CAI_ABERTURA = 0;
    QString SITUACAO; // "Aberto", "Reduzido", "Fechado"
};

struct DiaLoja24h
{
    QDate CAI_DATA;
    int PDV_CODIGO = 0; // 0 when the day has no opening yet
};

namespace SituacaoPDV {

// The openings in situation 'A', 'R' or 'F' of the open days (TMD.dMenorDataAberta to
// dMaiorDataAberta), optionally of one terminal code (above 0) or one terminal description.
std::vector<LinhaSituacaoPDV> Listar(TMDCore &m, char Situacao, int PDV_CODIGO = 0, const QString &PDV_DESCRICAO = {});
// Refreshes the interval of open days first (TMD.ObterIntervaloCaixaAberto).
void AtualizarIntervalo(TMDCore &m);
std::vector<DiaLoja24h> ListarDias24h(TMDCore &m);
// "dd/mm/yyyy - dd/mm/yyyy": the distinct dates in row order.
QString DiasAbertos(const std::vector<DiaLoja24h> &Dias);
// The filter's list: "TODOS" first (code 0), then the terminals whose description contains the text.
std::vector<std::pair<int, QString>> Terminais(TMDCore &m, const QString &Texto);
// The description list as the field shows it while the text is typed: the descriptions of
// Terminais, or only kNenhumResultado when no terminal's description holds the text.
extern const QString kNenhumResultado; // "Nenhum resultado encontrado."
QStringList ListaDescricoes(TMDCore &m, const QString &Texto);
// One terminal's day of a 24-hour store: true when it may be closed now; otherwise the operator
// was told why (already closed, or its opening not closed yet).
bool PodeEncerrarPDV(TMDCore &m, const QDate &Data, int PDV);

} // namespace SituacaoPDV
