#include "ModuloTEF.h"

#include "core/TMDCore.h"

ModuloTEF::ModuloTEF(const FbConnectionParams &banco, const QString &pasta) : m_md(std::make_unique<TMDCore>())
{
    TMDCore &md = *m_md;
    md.abrirConexao(banco);
    md.iLOJ_CODIGO = md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.iECF = 0;
    md.dCAI_DATA = QDate(2026, 12, 15);
    md.sPathDados = pasta;
    md.sPathLogPDV = pasta + QLatin1Char('/');
    md.bDebbug = true;
    md.sTEF_GP = QStringLiteral("S");
    md.bPDV_TEF = true;
    md.sTEF_REQ = pasta + QStringLiteral("/req/");
    md.sTEF_RESP = pasta + QStringLiteral("/resp/");
    md.iTEF_NUMVIAS = 2;
    TMDCore::makeCurrent(&md);
}

ModuloTEF::~ModuloTEF()
{
    TMDCore::forget(m_md.get());
}
