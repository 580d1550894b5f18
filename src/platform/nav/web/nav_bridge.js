// The browser's navigation back end as the game's WebAssembly sees it: every function here
// forwards to the navigation library's own WebAssembly instance, which nav_loader.js loads
// before main starts. The two instances have separate memories, so numbers are copied
// across: points and parameters as small arrays, the scene's triangles once per build.
// Objects of the library are kept here and named by positive handles.
var OutpostNavBridge = {
  $outpostNav: {
    objects: [null],
    lib: function() {
      var lib = Module['outpostNavLib'];
      if (!lib) throw new Error('the navigation library was not loaded before main');
      return lib;
    },
    put: function(o) {
      outpostNav.objects.push(o);
      return outpostNav.objects.length - 1;
    },
    take: function(h) {
      var o = outpostNav.objects[h];
      outpostNav.objects[h] = null;
      return o;
    },
    vec: function(ptr) {
      var i = ptr >> 2;
      return [HEAPF32[i], HEAPF32[i + 1], HEAPF32[i + 2]];
    },
    setVec: function(ptr, v) {
      var i = ptr >> 2;
      HEAPF32[i] = v[0];
      HEAPF32[i + 1] = v[1];
      HEAPF32[i + 2] = v[2];
    },
    failed: function(status) {
      return (status & 0x80000000) !== 0;
    },
    // Writes `text` into the game's buffer at `ptr` of `size` bytes, cut to fit.
    message: function(text, ptr, size) {
      var bytes = new TextEncoder().encode(text);
      var n = Math.min(bytes.length, size - 1);
      HEAPU8.set(bytes.subarray(0, n), ptr);
      HEAPU8[ptr + n] = 0;
    },
    // A library array of `count` elements of the game's memory `heap` from `ptr`.
    copyIn: function(R, Type, heap, libHeap, ptr, count) {
      var a = new R[Type]();
      a.resize(count);
      var shift = Math.log2(heap.BYTES_PER_ELEMENT);
      var from = ptr >> shift;
      R[libHeap].set(heap.subarray(from, from + count), a.getDataPointer() >> shift);
      return a;
    },
    // One agent's parameters from the game's seven numbers (see CrowdAgentTuning).
    agentParams: function(R, ptr) {
      var i = ptr >> 2;
      var p = new R.dtCrowdAgentParams();
      p.set_radius(HEAPF32[i]);
      p.set_height(HEAPF32[i + 1]);
      p.set_maxSpeed(HEAPF32[i + 2]);
      p.set_maxAcceleration(HEAPF32[i + 3]);
      p.set_collisionQueryRange(HEAPF32[i + 4]);
      p.set_pathOptimizationRange(HEAPF32[i + 5]);
      p.set_separationWeight(HEAPF32[i + 6]);
      // Anticipated turns, obstacle avoidance, separation, visibility and topology
      // optimisation: every behaviour the crowd has, as natively.
      p.set_updateFlags(1 | 2 | 4 | 8 | 16);
      p.set_obstacleAvoidanceType(0);
      p.set_queryFilterType(0);
      return p;
    },
  },

  // Builds the mesh with the eighteen numbers of `tuning` (see nav_mesh_web.cpp); returns its
  // handle, or 0 with `err` set, -1 when the geometry spans too many cells (their count in
  // `cells`), -2 when no polygon is left for the agent.
  outpost_nav_build: function(verts, nverts, tris, ntris, walkable, tuning, maxCells, cells,
                              err, errSize) {
    var R = outpostNav.lib();
    var t = HEAPF32.subarray(tuning >> 2, (tuning >> 2) + 18);
    var cs = t[0], ch = t[1], slope = t[2], wHeight = t[3], wClimb = t[4], wRadius = t[5];
    var owned = [], rc = new R.Recast();
    owned.push(rc);
    var log = new R.RecastBuildContextJsImpl();
    var firstError = '';
    log.log = function(category, msg, len) {
      if (category === R.RC_LOG_ERROR && !firstError) firstError = R.UTF8ToString(msg, len);
    };
    log.resetLog = log.resetTimers = log.startTimer = log.stopTimer = function() {};
    log.getAccumulatedTime = function() { return 0; };
    var ctx = new R.RecastBuildContext(log);
    ctx.enableLog(true);
    ctx.enableTimer(false);
    owned.push(ctx, log);
    var frees = [];
    var done = function(result, text) {
      if (text !== undefined) outpostNav.message(text, err, errSize);
      frees.forEach(function(f) { f(); });
      owned.forEach(function(o) { R.destroy(o); });
      return result;
    };
    var vArr = outpostNav.copyIn(R, 'FloatArray', HEAPF32, 'HEAPF32', verts, nverts * 3);
    var tArr = outpostNav.copyIn(R, 'IntArray', HEAP32, 'HEAP32', tris, ntris * 3);
    var aArr = new R.UnsignedCharArray();
    aArr.resize(ntris);
    R.HEAPU8.fill(0, aArr.getDataPointer(), aArr.getDataPointer() + ntris);
    owned.push(vArr, tArr, aArr);
    frees.push(function() { vArr.free(); tArr.free(); aArr.free(); });

    var bounds = rc.calcBounds(vArr, nverts);
    var bmin = [bounds.get_bmin(0), bounds.get_bmin(1), bounds.get_bmin(2)];
    var bmax = [bounds.get_bmax(0), bounds.get_bmax(1), bounds.get_bmax(2)];
    var grid = rc.calcGridSize(bmin, bmax, cs);
    var width = grid.get_width(), height = grid.get_height();
    if (width * height > maxCells || width <= 0 || height <= 0) {
      HEAP32[cells >> 2] = width;
      HEAP32[(cells >> 2) + 1] = height;
      return done(-1);
    }
    var solid = rc.allocHeightfield();
    frees.push(function() { rc.freeHeightfield(solid); });
    if (!rc.createHeightfield(ctx, solid, width, height, bmin, bmax, cs, ch))
      return done(0, 'out of memory for the height field');
    // Obstacle triangles stay at the null area: they fill space without being ground.
    rc.markWalkableTriangles(ctx, slope, vArr, nverts, tArr, ntris, aArr);
    var areas = R.HEAPU8.subarray(aArr.getDataPointer(), aArr.getDataPointer() + ntris);
    for (var i = 0; i < ntris; ++i)
      if (!HEAPU8[walkable + i]) areas[i] = 0;
    if (!rc.rasterizeTriangles(ctx, vArr, nverts, tArr, aArr, ntris, solid, wClimb))
      return done(0, 'rasterising failed: ' + firstError);
    rc.filterLowHangingWalkableObstacles(ctx, wClimb, solid);
    rc.filterLedgeSpans(ctx, wHeight, wClimb, solid);
    rc.filterWalkableLowHeightSpans(ctx, wHeight, solid);

    var chf = rc.allocCompactHeightfield();
    frees.push(function() { rc.freeCompactHeightfield(chf); });
    if (!rc.buildCompactHeightfield(ctx, wHeight, wClimb, solid, chf) ||
        !rc.erodeWalkableArea(ctx, wRadius, chf) || !rc.buildDistanceField(ctx, chf) ||
        !rc.buildRegions(ctx, chf, 0, t[8], t[9]))
      return done(0, 'building regions failed: ' + firstError);
    var cset = rc.allocContourSet();
    frees.push(function() { rc.freeContourSet(cset); });
    if (!rc.buildContours(ctx, chf, t[7], t[6], cset, R.RC_CONTOUR_TESS_WALL_EDGES))
      return done(0, 'building contours failed: ' + firstError);
    var pmesh = rc.allocPolyMesh();
    frees.push(function() { rc.freePolyMesh(pmesh); });
    if (!rc.buildPolyMesh(ctx, cset, t[10], pmesh))
      return done(0, 'building polygons failed: ' + firstError);
    var npolys = pmesh.get_npolys();
    if (npolys === 0) return done(-2);
    var dmesh = rc.allocPolyMeshDetail();
    frees.push(function() { rc.freePolyMeshDetail(dmesh); });
    if (!rc.buildPolyMeshDetail(ctx, pmesh, chf, t[11], t[12], dmesh))
      return done(0, 'building the detail mesh failed: ' + firstError);
    var walkableArea = rc.get_WALKABLE_AREA();
    for (var p = 0; p < npolys; ++p)
      pmesh.set_flags(p, pmesh.get_areas(p) === walkableArea ? t[13] : 0);

    var params = new R.dtNavMeshCreateParams();
    var builder = new R.DetourNavMeshBuilder();
    owned.push(params, builder);
    builder.setPolyMeshCreateParams(params, pmesh);
    builder.setPolyMeshDetailCreateParams(params, dmesh);
    params.set_walkableHeight(t[14]);
    params.set_walkableRadius(t[15]);
    params.set_walkableClimb(t[16]);
    for (var k = 0; k < 3; ++k) {
      params.set_bmin(k, pmesh.get_bmin(k));
      params.set_bmax(k, pmesh.get_bmax(k));
    }
    params.set_cs(cs);
    params.set_ch(ch);
    params.set_buildBvTree(true);
    var data = builder.createNavMeshData(params);
    if (!data.get_success()) return done(0, 'the mesh has too many vertices for one tile');
    var navMesh = new R.NavMesh();
    if (!navMesh.initSolo(data.get_navMeshData())) {
      R.destroy(navMesh);
      return done(0, 'the library refused the mesh data');
    }
    var query = new R.NavMeshQuery();
    if (outpostNav.failed(query.init(navMesh, t[17]))) {
      R.destroy(query);
      navMesh.destroy();
      return done(0, 'out of memory for the mesh query');
    }
    var filter = new R.dtQueryFilter();
    filter.setIncludeFlags(t[13]);
    filter.setExcludeFlags(0);
    var mesh = {
      navMesh: navMesh, query: query, filter: filter,
      ref: new R.UnsignedIntRef(), point: new R.Vec3(), over: new R.BoolRef(),
      height: new R.FloatRef(), count: new R.IntRef(),
      polys: new R.UnsignedIntArray(), straight: new R.FloatArray(),
      flags: new R.UnsignedCharArray(), refs: new R.UnsignedIntArray(),
    };
    return done(outpostNav.put(mesh));
  },

  outpost_nav_free_mesh: function(h) {
    var R = outpostNav.lib(), m = outpostNav.take(h);
    if (!m) return;
    [m.polys, m.straight, m.flags, m.refs].forEach(function(a) { a.free(); });
    m.query.destroy();
    m.navMesh.destroy();
    [m.filter, m.ref, m.point, m.over, m.height, m.count, m.polys, m.straight, m.flags,
     m.refs].forEach(function(o) { R.destroy(o); });
  },

  outpost_nav_polygon_count: function(h) {
    var tile = outpostNav.objects[h].navMesh.getTile(0);
    var header = tile ? tile.get_header() : null;
    return header && outpostNav.lib().getPointer(header) ? header.get_polyCount() : 0;
  },

  outpost_nav_nearest: function(h, p, ext, out, ref) {
    var m = outpostNav.objects[h];
    var st = m.query.findNearestPoly(outpostNav.vec(p), outpostNav.vec(ext), m.filter, m.ref,
                                     m.point, m.over);
    var found = m.ref.get_value();
    if (outpostNav.failed(st) || !found) return 0;
    outpostNav.setVec(out, [m.point.get_x(), m.point.get_y(), m.point.get_z()]);
    HEAPU32[ref >> 2] = found;
    return 1;
  },

  outpost_nav_poly_height: function(h, ref, p, out) {
    var m = outpostNav.objects[h];
    if (outpostNav.failed(m.query.getPolyHeight(ref >>> 0, outpostNav.vec(p), m.height))) return 0;
    HEAPF32[out >> 2] = m.height.get_value();
    return 1;
  },

  // The corners of the walk (see NavMesh::corners) into `out`; their count, or -1.
  outpost_nav_corners: function(h, a, b, from, to, partial, maxPolys, maxCorners, out) {
    var m = outpostNav.objects[h], R = outpostNav.lib();
    a >>>= 0;
    b >>>= 0;
    var start = outpostNav.vec(from), end = outpostNav.vec(to);
    m.polys.resize(maxPolys);
    var st = m.query.findPath(a, b, start, end, m.filter, m.polys, maxPolys);
    var n = m.polys.get_size();
    if (outpostNav.failed(st) || n === 0) return -1;
    var last = R.HEAPU32[(m.polys.getDataPointer() >> 2) + n - 1];
    if (last !== b) {
      if (!partial) return -1;
      if (!outpostNav.failed(m.query.closestPointOnPoly(last, end, m.point, m.over)))
        end = [m.point.get_x(), m.point.get_y(), m.point.get_z()];
    }
    m.straight.resize(maxCorners * 3);
    m.flags.resize(maxCorners);
    m.refs.resize(maxCorners);
    st = m.query.findStraightPath(start, end, m.polys, m.straight, m.flags, m.refs, m.count,
                                  maxCorners, 0);
    var np = m.count.get_value();
    if (outpostNav.failed(st) || np === 0) return -1;
    var src = m.straight.getDataPointer() >> 2;
    HEAPF32.set(R.HEAPF32.subarray(src, src + np * 3), out >> 2);
    return np;
  },

  outpost_nav_crowd_create: function(mesh, maxAgents, maxRadius, avoidance) {
    var R = outpostNav.lib(), m = outpostNav.objects[mesh];
    var crowd = new R.dtCrowd();
    if (!crowd.init(maxAgents, maxRadius, m.navMesh.getNavMesh())) {
      R.destroy(crowd);
      return 0;
    }
    var i = avoidance >> 2;
    var p = crowd.getObstacleAvoidanceParams(0);
    p.set_velBias(HEAPF32[i]);
    p.set_adaptiveDivs(HEAPF32[i + 1]);
    p.set_adaptiveRings(HEAPF32[i + 2]);
    p.set_adaptiveDepth(HEAPF32[i + 3]);
    crowd.setObstacleAvoidanceParams(0, p);
    return outpostNav.put({crowd: crowd, mesh: m, agents: 0});
  },

  outpost_nav_crowd_free: function(h) {
    var c = outpostNav.take(h);
    if (c) outpostNav.lib().destroy(c.crowd);
  },

  outpost_nav_crowd_add: function(h, at, params) {
    var R = outpostNav.lib(), c = outpostNav.objects[h];
    var p = outpostNav.agentParams(R, params);
    var idx = c.crowd.addAgent(outpostNav.vec(at), p);
    R.destroy(p);
    return idx;
  },

  outpost_nav_crowd_remove: function(h, agent) {
    outpostNav.objects[h].crowd.removeAgent(agent);
  },

  outpost_nav_crowd_set_params: function(h, agent, params) {
    var R = outpostNav.lib();
    var p = outpostNav.agentParams(R, params);
    outpostNav.objects[h].crowd.updateAgentParameters(agent, p);
    R.destroy(p);
  },

  outpost_nav_crowd_request_target: function(h, agent, ref, p) {
    outpostNav.objects[h].crowd.requestMoveTarget(agent, ref >>> 0, outpostNav.vec(p));
  },

  outpost_nav_crowd_request_velocity: function(h, agent, v) {
    outpostNav.objects[h].crowd.requestMoveVelocity(agent, outpostNav.vec(v));
  },

  outpost_nav_crowd_reset_target: function(h, agent) {
    outpostNav.objects[h].crowd.resetMoveTarget(agent);
  },

  outpost_nav_crowd_update: function(h, dt) {
    outpostNav.objects[h].crowd.update(dt, null);
  },

  // Position and velocity into `out` (six numbers); states into `states`: whether on the
  // mesh, and the move request as NavTargetState numbers it.
  outpost_nav_crowd_agent: function(h, agent, out, states) {
    var R = outpostNav.lib();
    var a = outpostNav.objects[h].crowd.getAgent(agent);
    var i = out >> 2;
    for (var k = 0; k < 3; ++k) {
      HEAPF32[i + k] = a.get_npos(k);
      HEAPF32[i + 3 + k] = a.get_vel(k);
    }
    var target = a.get_targetState(), code = 2;
    if (target === R.DT_CROWDAGENT_TARGET_NONE) code = 0;
    else if (target === R.DT_CROWDAGENT_TARGET_FAILED) code = 1;
    else if (target === R.DT_CROWDAGENT_TARGET_VALID) code = 3;
    else if (target === R.DT_CROWDAGENT_TARGET_VELOCITY) code = 4;
    HEAP32[states >> 2] = a.get_state() !== R.DT_CROWDAGENT_STATE_INVALID ? 1 : 0;
    HEAP32[(states >> 2) + 1] = code;
  },

  // The target the agent's request aims at (its polygon into `ref`, the point into `out`).
  outpost_nav_crowd_target: function(h, agent, out, ref) {
    var a = outpostNav.objects[h].crowd.getAgent(agent);
    outpostNav.setVec(out, [a.get_targetPos(0), a.get_targetPos(1), a.get_targetPos(2)]);
    HEAPU32[ref >> 2] = a.get_targetRef();
  },

  outpost_nav_crowd_active: function(h) {
    var c = outpostNav.objects[h].crowd, n = 0;
    for (var i = 0; i < c.getAgentCount(); ++i)
      if (c.getAgent(i).get_active()) ++n;
    return n;
  },
};
autoAddDeps(OutpostNavBridge, '$outpostNav');
mergeInto(LibraryManager.library, OutpostNavBridge);
