#pragma once
// What the two period dialogs of the fiscal-book files do without widgets: "Gerar Arquivo
// Magnético - Ato Cotepe 35-2005" (the electronic fiscal book of a store, period and purpose) and
// "Vendas do período" (the SINTEGRA or SPED Fiscal file of the period from the fiscal menu). Both
// check the dates, ask "Confirma a geração do arquivo?", write the file, sign it and name it.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ArquivosPeriodo {

// The control that must take the focus after a refusal.
enum class Foco { Nenhum, Inicio, Termino, Finalidade };

// "<pasta>LFE - ddmmyyyy-ddmmyyyy.TXT".
QString NomeArquivoLFE(const QString &Pasta, const QDate &Inicio, const QDate &Fim);
// The purposes offered (CADFINALIDADEARQ, active ones, by code): "0 - Remessa ..." and their codes.
[[nodiscard]] bool Finalidades(QStringList &Itens, QList<int> &Codigos);
// The electronic fiscal book of the store; Finalidade is the purpose's code, -1 when none chosen.
Foco GerarLFE(int Loja, const QString &Inicio, const QString &Termino, int Finalidade);

enum class Layout { Convenio5795 = 0, AtoCotepe0908 = 1 };
// SPED, and SINTEGRA from legal version 5.2: the program's report number and the moment
// (ddmmyyyyhhnnss) + ".txt"; SINTEGRA before 5.2: "Convenio5795.txt".
QString NomeArquivoVendasPeriodo(Layout Tipo, double VersaoPAF, const QString &Laudo, const QString &Pasta, const QDateTime &Momento);
// The sales of the period in the chosen layout, for the installation's store.
Foco GerarVendasPeriodo(Layout Tipo, const QString &Inicio, const QString &Termino, const QDateTime &Momento = QDateTime::currentDateTime());

} // namespace ArquivosPeriodo
