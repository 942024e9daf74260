#pragma once

#include "dxfDrawing.h"

#include <dl_creationadapter.h>

#include <array>
#include <functional>
#include <string>

namespace lxcad::importer {

// The group codes of a record that give counts; 0 fills the rest.
using countCodes_t = std::array<unsigned, 6>;

// Reads a text DXF file through dxflib into a dxfDrawing_t. dxflib hands each
// entity's data over when the next entity begins; the group codes it passes on
// first tell which section, block and entity that data belongs to.
class dxfReader_t : public DL_CreationAdapter {
public:
    // Hands the entities of the ENTITIES section over one by one as they are
    // read instead of keeping them: begin when the section starts (the tables
    // and blocks read so far are the drawing's), then each entity in file
    // order. A drawing whose order does not allow it (a table or a block after
    // the entities, an entity of that section without a handle) ends the read
    // with streamRefused(); it is then to be read whole, without these hooks.
    void streamModelSpace(std::function<void()> begin, std::function<void(const dxfEntity_t&)> entity);
    bool streamRefused() const { return streamRefused_; }
    // A block entity without a handle is numbered after the drawing's highest
    // handle, known only once the whole file is read: a text written while
    // streaming names it by a stand-in, which this replaces by its number.
    std::string resolveHandles(const std::string& text) const;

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

    void checkCount(unsigned int code, const std::string& value) const;   // of a record with count groups
    void startRecord(const std::string& name);
    void finishStyle();
    dxfEntity_t* entityWithProperties();
    void assignMissingHandles();
    bool isStreamSlot(const dxfEntity_t* e) const
    {
        const std::less<const dxfEntity_t*> before;   // also for an entity of a block
        return !before(e, streamSlots_) && before(e, streamSlots_ + streamBatch);
    }
    void startStreaming();
    void handOver(dxfEntity_t* e);
    void handOverBatch(bool whole);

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
    const countCodes_t* countCodes_ = nullptr;   // count groups of the current record

    std::function<void()> streamBegin_;
    std::function<void(const dxfEntity_t&)> streamEntity_;
    bool streaming_ = false;
    bool streamRefused_ = false;
    // The entities read in turn, handed over a batch at a time: reading many
    // and then building many keeps each one's code and data at hand.
    static constexpr std::size_t streamBatch = 32;
    dxfEntity_t streamSlots_[streamBatch];
    std::size_t slotsUsed_ = 0;
    unsigned long long standIns_ = 0;       // block entities numbered at the end
    unsigned long long highestHandle_ = 0;  // of the entities handed over
    unsigned long long firstAssigned_ = 0;  // the number of the first stand-in

    bool inStyle_ = false;
    std::string styleName_, styleApp_;
    dxfStyle_t style_;
};

}
