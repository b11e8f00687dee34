// The map house search page: draws the figures the program hands over with
// setData and lists the listings of searches (getSearchData) and estates. The
// estates come with their figures but without their buildings; an opened
// estate asks for its buildings with their figures and listings
// (bridge.residenceBuildings, answered by getResidenceData).
var mapState = {areas: [], streets: [], residences: [], results: [], resultType: 'sale', level: '', opened: null};

var centre = {lng: DomoraMap.number(DomoraMap.queryValue('lng'), 121.47),
              lat: DomoraMap.number(DomoraMap.queryValue('lat'), 31.23)};
var map = new DomoraMap.Map(document.getElementById('map'), centre);

function arrayOf(value) {
    if (typeof value === 'string') {
        try { value = JSON.parse(value); } catch (e) { return []; }
    }
    return value instanceof Array ? value : [];
}

function placed(list) {
    return list.filter(function (p) {
        return !isNaN(parseFloat(p.lng)) && !isNaN(parseFloat(p.lat));
    });
}

function radiusFor(count, smallest) {
    return Math.max(smallest, Math.min(48, smallest + Math.sqrt(count)));
}

function render() {
    var circles = [], level;
    if (map.scale < 12000) {
        level = 'area';
        mapState.areas.forEach(function (a) {
            circles.push({lng: +a.lng, lat: +a.lat, label: a.name, sub: a.count + '\u5957',
                          radius: radiusFor(a.count, 30), item: a, kind: 'area'});
        });
    } else if (map.scale < 60000) {
        level = 'street';
        mapState.streets.forEach(function (s) {
            circles.push({lng: +s.lng, lat: +s.lat, label: s.name, sub: s.count + '\u5957',
                          radius: radiusFor(s.count, 24), item: s, kind: 'street', colour: 'rgba(34,170,120,0.85)'});
        });
    } else {
        level = 'residence';
        mapState.residences.forEach(function (r) {
            var count = (+r.SaleCount || 0) + (+r.LeaseCount || 0);
            circles.push({lng: +r.lng, lat: +r.lat, label: r.name, sub: count + '\u5957',
                          radius: radiusFor(count, 20), item: r, kind: 'residence', colour: 'rgba(240,130,40,0.88)'});
        });
    }
    mapState.level = level;
    document.getElementById('level').textContent =
        {area: '\u533a\u57df', street: '\u677f\u5757', residence: '\u5c0f\u533a'}[level];
    map.setCircles(placed(circles));
}

function listHouses(title, houses, type) {
    mapState.results = houses;
    document.getElementById('sideTitle').textContent = title + ' (' + houses.length + ')';
    var list = document.getElementById('results');
    while (list.firstChild) list.removeChild(list.firstChild);
    if (!houses.length) {
        var none = document.createElement('li');
        none.className = 'hint';
        none.textContent = '\u6682\u65e0\u623f\u6e90';
        list.appendChild(none);
        return;
    }
    houses.forEach(function (h) {
        var li = document.createElement('li');
        var name = document.createElement('div');
        name.className = 'name';
        if (h.isTop) {
            var top = document.createElement('span');
            top.className = 'top';
            top.textContent = '\u7f6e\u9876';
            name.appendChild(top);
        }
        name.appendChild(document.createTextNode(h.residenceName + ' ' + h.buildingNum));
        var price = document.createElement('span');
        price.className = 'price';
        price.textContent = h.type === 'lease' ? h.total + '\u5143/\u6708' : h.total + '\u4e07';
        name.appendChild(price);
        var meta = document.createElement('div');
        meta.className = 'meta';
        meta.textContent = [h.houseType, h.acreage + '\u33a1', h.floorNum, h.areaName].join(' | ');
        li.appendChild(name);
        li.appendChild(meta);
        li.addEventListener('click', function () {
            if (DomoraMap.hasBridge()) bridge.goToHouseDetail(String(h.id), type || h.type);
        });
        list.appendChild(li);
    });
}

map.onMove = render;
map.onClick = function (x, y) {
    var hit = map.circleAt(x, y);
    if (!hit) return;
    if (hit.kind === 'residence') {
        openResidence(hit.item);
        return;
    }
    map.centreOn(+hit.item.lng, +hit.item.lat);
    map.zoom(hit.kind === 'area' ? 12000 / map.scale * 1.2 : 60000 / map.scale * 1.2);
};

// Lists an estate's listings, building by building. An estate that came
// with its buildings is listed at once; for the others they are asked for.
function openResidence(residence) {
    var opened = {id: +residence.id, name: residence.name, buildings: arrayOf(residence.children)};
    mapState.opened = opened;
    if (!opened.buildings.length && DomoraMap.hasBridge()) {
        // The answer may come before the call returns; it lists them then.
        opened.asked = true;
        listHouses(opened.name, [], '');
        bridge.residenceBuildings(JSON.stringify({residence: opened.id}));
        return;
    }
    showOpened();
}

function showOpened() {
    var opened = mapState.opened, houses = [];
    opened.buildings.forEach(function (b) {
        houses = houses.concat(arrayOf(b.children));
    });
    listHouses(opened.name, houses, '');
}

// Called by the program with the buildings of an opened estate, their
// figures and listings. An answer for an estate no longer open is dropped.
function getResidenceData(text) {
    var data = {};
    try { data = JSON.parse(text); } catch (e) { return; }
    var opened = mapState.opened;
    if (!opened || !opened.asked || +data.residence !== opened.id) return;
    opened.buildings = arrayOf(data.data);
    showOpened();
}

// Called by the program with the map data text.
function setData(text) {
    var data = {};
    try { data = JSON.parse(text); } catch (e) { return; }
    mapState.areas = arrayOf(data.areaData);
    mapState.streets = arrayOf(data.streetData);
    mapState.residences = arrayOf(data.residenceData);
    // The first figures bring the districts into view.
    var areas = placed(mapState.areas);
    if (!mapState.centred && areas.length) {
        mapState.centred = true;
        var lngs = areas.map(function (a) { return +a.lng; }), lats = areas.map(function (a) { return +a.lat; });
        var west = Math.min.apply(null, lngs), east = Math.max.apply(null, lngs);
        var south = Math.min.apply(null, lats), north = Math.max.apply(null, lats);
        var span = Math.max((east - west) / Math.max(1, map.canvas.width - 160),
                            (north - south) / Math.max(1, map.canvas.height - 160));
        if (span > 0) map.scale = Math.min(11000, 1 / span);
        map.centreOn((west + east) / 2, (south + north) / 2);
    }
    render();
}

// Called by the program with the answer to a search.
function getSearchData(text) {
    var data = {};
    try { data = JSON.parse(text); } catch (e) { return; }
    mapState.resultType = data.type;
    listHouses('\u641c\u7d22\u7ed3\u679c', arrayOf(data.data), data.type);
}

function search() {
    if (!DomoraMap.hasBridge()) return;
    bridge.searchHouse(JSON.stringify({type: +document.getElementById('kind').value,
                                       content: document.getElementById('words').value}));
}
document.getElementById('go').addEventListener('click', search);
document.getElementById('words').addEventListener('keydown', function (e) {
    if (e.keyCode === 13) search();
});
render();
