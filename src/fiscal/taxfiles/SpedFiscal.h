#pragma once
// The SPED Fiscal (EFD ICMS/IPI) file of a store and period: 0000, blocks C (the NF-e the store
// issued, the paper consumer invoices, the fiscal printers with their Z reductions, totalisers and
// coupons), D, E (the ICMS of the period worked out from block C), G, H (the stock counts), K
// and 1, then block 0 (the registrations block C and H named) after 0000, block 9 and 9999.
#include "fiscal/taxfiles/Untsped.h"

namespace Untsped {

// COD_VER of 0000, chosen by the period's start: the layout in force that day, 2 (2009) up to 20
// (2026 on).
int VersaoLeiauteSped(const QDate &Inicio);

// The ICMS that block C gathers for block E.
struct ApuracaoIcms
{
    Currency debitos, creditos, debitosEspeciais;
};

struct OpcoesSped
{
    QString perfil;      // "A", "B" or "C" (CFG_SPEDPERFIL)
    QString contaContabil; // CFG_MANCODCONTA
};

// Block E from the period's ICMS: E001, E100, E110, E116 when there is ICMS to pay, E990.
void GerarBlocoE(Geracao &G, const QDate &Inicio, const QDate &Fim, const ApuracaoIcms &Icms, int Versao);

// The file's lines (and the ICMS block C gathered); false when a query failed.
[[nodiscard]] bool LinhasSped(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, const OpcoesSped &Opcoes,
                              QStringList &Linhas, ApuracaoIcms *Icms = nullptr);

// The same file written to Arquivo through the atomic writer, its documents' blocks not held in
// memory. False when a query failed (Erro empty) or the file could not be written (Erro says why).
[[nodiscard]] bool GravarArquivoSped(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, const OpcoesSped &Opcoes,
                                     const QString &Arquivo, QString &Erro);

// Writes the file with the store's profile and account settings, the wait box and an audit row;
// false with the reason in Erro when nothing was written.
[[nodiscard]] bool GerarArquivoMagneticoSPED(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo, int Finalidade,
                                             QString &Erro);

} // namespace Untsped
