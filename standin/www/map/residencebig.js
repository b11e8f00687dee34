// The editable building map: the program gives the estate with its
// buildings and their listing counts ({id, name, lng, lat, buildingData:
// [{id, name, lng, lat, unit, sale, lease}]}); a click on a building hands
// its {id} to bridge.backValueToExe; "保存" hands the edited estate
// ({name, lng, lat, buildingData: [{id, name, lng, lat, unit}]}) to
// bridge.big_annotate. New buildings carry id 0.
(function () {
    var q = DomoraMap.queryValue;
    var centre = {lng: DomoraMap.number(q('lng'), 121.47), lat: DomoraMap.number(q('lat'), 31.23)};
    var map = new DomoraMap.Map(document.getElementById('map'), centre);
    map.scale = 60000;
    var estate = {name: '', lng: '', lat: '', buildingData: []};
    var selected = -1, mode = '';
    var info = document.getElementById('info');
    var nameBox = document.getElementById('estateName');
    var list = document.getElementById('results');

    function text(v) { return v === undefined || v === null ? '' : String(v); }

    function show() {
        var circles = [];
        estate.buildingData.forEach(function (b, i) {
            var lng = parseFloat(b.lng), lat = parseFloat(b.lat);
            if (isNaN(lng) || isNaN(lat)) return;
            circles.push({lng: lng, lat: lat, label: text(b.name) + '栋', radius: 24, index: i,
                          sub: '售' + (b.sale || 0) + ' 租' + (b.lease || 0),
                          colour: i === selected ? 'rgba(228,57,60,0.9)' : 'rgba(240,130,40,0.88)'});
        });
        var lng = parseFloat(estate.lng), lat = parseFloat(estate.lat);
        if (!isNaN(lng) && !isNaN(lat)) circles.push({lng: lng, lat: lat, label: '\u25cf', radius: 9, colour: '#0c91eb'});
        map.setCircles(circles);
        list.innerHTML = '';
        estate.buildingData.forEach(function (b, i) {
            var li = document.createElement('li');
            var name = document.createElement('input');
            name.value = text(b.name);
            name.size = 6;
            name.onchange = function () { b.name = name.value; show(); };
            var units = document.createElement('input');
            units.value = text(b.unit);
            units.size = 3;
            units.title = '单元数';
            units.onchange = function () { b.unit = units.value; };
            var remove = document.createElement('button');
            remove.textContent = '删除';
            remove.onclick = function () { estate.buildingData.splice(i, 1); selected = -1; show(); };
            var counts = document.createElement('span');
            counts.className = 'meta';
            counts.textContent = ' 售' + (b.sale || 0) + ' 租' + (b.lease || 0) + ' ';
            li.appendChild(name); li.appendChild(document.createTextNode(' 栋 ')); li.appendChild(units);
            li.appendChild(document.createTextNode(' 单元')); li.appendChild(counts); li.appendChild(remove);
            li.onclick = function (e) { if (e.target === li) { selected = i; show(); } };
            list.appendChild(li);
        });
    }

    // Called by the program with the estate as JSON text.
    window.setData = function (json) {
        var value;
        try { value = typeof json === 'string' ? JSON.parse(json) : json; } catch (e) { return; }
        if (!value || typeof value !== 'object') return;
        estate = {name: text(value.name), lng: text(value.lng), lat: text(value.lat),
                  buildingData: (value.buildingData || value.children || []).filter(function (b) {
                      return b && typeof b === 'object';
                  }).map(function (b) {
                      return {id: +b.id || 0, name: text(b.name), lng: text(b.lng), lat: text(b.lat),
                              unit: text(b.unit), sale: +b.sale || 0, lease: +b.lease || 0};
                  })};
        nameBox.value = estate.name;
        var lng = parseFloat(estate.lng), lat = parseFloat(estate.lat);
        if (!isNaN(lng) && !isNaN(lat)) map.centreOn(lng, lat);
        selected = -1;
        show();
    };

    nameBox.onchange = function () { estate.name = nameBox.value; };
    document.getElementById('addBuilding').onclick = function () { mode = 'add'; info.textContent = '点击地图放置新楼栋'; };
    document.getElementById('moveEstate').onclick = function () { mode = 'estate'; info.textContent = '点击地图标注小区位置'; };
    document.getElementById('save').onclick = function () {
        if (!DomoraMap.hasBridge()) return;
        estate.name = nameBox.value;
        window.bridge.big_annotate(JSON.stringify({
            name: estate.name, lng: estate.lng, lat: estate.lat,
            buildingData: estate.buildingData.map(function (b) {
                return {id: b.id, name: b.name, lng: b.lng, lat: b.lat, unit: b.unit};
            })
        }));
        info.textContent = '已提交';
    };

    // Where the buildings are drawn, in page coordinates, for checking:
    // [{id, x, y, r}].
    window.placedBuildings = function () {
        var box = map.canvas.getBoundingClientRect(), list = map.circles || [];
        return JSON.stringify(map.placed().map(function (q, i) {
            var b = list[i].index === undefined ? null : estate.buildingData[list[i].index];
            return {id: b ? b.id : 0, x: box.left + q.x, y: box.top + q.y, r: q.r};
        }).filter(function (q) { return q.id > 0; }));
    };

    map.onMove = show;
    map.onClick = function (x, y) {
        var p = map.toPlace(x, y);
        var lng = p.lng.toFixed(6), lat = p.lat.toFixed(6);
        if (mode === 'add') {
            var number = estate.buildingData.length + 1;
            estate.buildingData.push({id: 0, name: String(number), lng: lng, lat: lat, unit: '1', sale: 0, lease: 0});
            selected = estate.buildingData.length - 1;
            mode = '';
            show();
            return;
        }
        if (mode === 'estate') {
            estate.lng = lng; estate.lat = lat; mode = '';
            show();
            return;
        }
        var hit = map.circleAt(x, y);
        if (hit && hit.index !== undefined) {
            selected = hit.index;
            var b = estate.buildingData[hit.index];
            if (DomoraMap.hasBridge() && b.id > 0) window.bridge.backValueToExe(JSON.stringify({id: b.id}));
            show();
        } else if (selected >= 0) {
            estate.buildingData[selected].lng = lng;
            estate.buildingData[selected].lat = lat;
            show();
        }
    };
    show();
})();
