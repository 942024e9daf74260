#pragma once

#include "dxfDrawing.h"

#include <dl_creationadapter.h>

#include <set>
#include <string>

namespace lxcad::importer {

// Reads a text DXF file through dxflib into a dxfDrawing_t. dxflib hands each
// entity's data over when the next entity begins; the group codes it passes on
// first tell which section, block and entity that data belongs to.
class dxfReader_t : public DL_CreationAdapter {
public:
    // False with the reason in error when the file is no readable text DXF.
    bool read(const std::string& path, dxfDrawing_t& drawing, std::string& error);

    void processCodeValuePair(unsigned int code, const std::string& value) override;
    void addLinetype(const DL_LinetypeData& data) override;
    void addLinetypeDash(double length) override;
    void addLayer(const DL_LayerData& data) override;
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addEllipse(const DL_EllipseData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void addSolid(const DL_SolidData& data) override;
    void addText(const DL_TextData& data) override;
    void addMTextChunk(const std::string& text) override;
    void addMText(const DL_MTextData& data) override;
    void addAttribute(const DL_AttributeData& data) override;
    void addInsert(const DL_InsertData& data) override;
    void addLeader(const DL_LeaderData& data) override;
    void addLeaderVertex(const DL_LeaderVertexData& data) override;
    void addHatch(const DL_HatchData& data) override;
    void addHatchLoop(const DL_HatchLoopData& data) override;
    void addHatchEdge(const DL_HatchEdgeData& data) override;

private:
    enum section_t { sectionNone, sectionTables, sectionBlocks, sectionEntities, sectionOther };

    void checkCount(unsigned int code, const std::string& value) const;
    void startRecord(const std::string& name);
    void finishStyle();
    dxfEntity_t* entityWithProperties();
    void assignMissingHandles();

    dxfDrawing_t* drawing_ = nullptr;
    section_t section_ = sectionNone;
    bool expectSectionName_ = false;
    bool sawGroup_ = false;
    bool sawSection_ = false;
    bool sawEof_ = false;
    dxfBlock_t* block_ = nullptr;
    bool inBlockHeader_ = false;
    dxfEntity_t* current_ = nullptr;   // entity whose group codes are being read
    bool inSubEntity_ = false;         // its vertex, attribute or sequence end
    dxfEntity_t* target_ = nullptr;    // entity whose data dxflib delivers next
    std::string mtextChunks_;
    std::vector<double> dashes_;
    int hatchLoop_ = -1;
    bool newHatchLoop_ = false;
    long maxCount_ = 0;
    std::string recordName_;
    const std::set<unsigned>* countCodes_ = nullptr;   // count groups of the current record

    bool inStyle_ = false;
    std::string styleName_, styleApp_;
    dxfStyle_t style_;
};

}
