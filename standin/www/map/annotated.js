// The estate annotation page. The program calls setData with the estate as
// a JSON text ({id, name, lng, lat, buildingData: [{id, name, lng, lat, unit,
// sale, lease}]}); a click places the estate or the chosen building, and the
// page answers through bridge.annotate with the whole estate as JSON text
// ({name, lng, lat, buildingData: [{id, name, lng, lat, unit}]}).
(function () {
    var q = DomoraMap.queryValue;
    var centre = {lng: DomoraMap.number(q('lng'), 121.47), lat: DomoraMap.number(q('lat'), 31.23)};
    var map = new DomoraMap.Map(document.getElementById('map'), centre);
    map.scale = 60000;
    var estate = {name: '', lng: '', lat: '', buildingData: []};
    var target = document.getElementById('target');
    var info = document.getElementById('info');

    function text(value) { return value === undefined || value === null ? '' : String(value); }

    function fillTargets() {
        while (target.options.length > 1) target.remove(1);
        estate.buildingData.forEach(function (b, i) {
            var option = document.createElement('option');
            option.value = String(i);
            // Texts go in as text, never as markup.
            option.textContent = b.name + '号楼' + (b.sale || b.lease ? '（售' + (b.sale || 0) + ' 租' + (b.lease || 0) + '）' : '');
            target.appendChild(option);
        });
    }

    function show() {
        var circles = [];
        if (estate.lng !== '' && !isNaN(parseFloat(estate.lng)))
            circles.push({lng: +estate.lng, lat: +estate.lat, label: estate.name, radius: 26,
                          colour: 'rgba(12,145,235,0.85)'});
        estate.buildingData.forEach(function (b) {
            if (b.lng !== '' && !isNaN(parseFloat(b.lng)))
                circles.push({lng: +b.lng, lat: +b.lat, label: b.name, radius: 14, colour: 'rgba(240,130,40,0.88)'});
        });
        map.setCircles(circles);
    }

    function answer() {
        if (!DomoraMap.hasBridge()) return;
        window.bridge.annotate(JSON.stringify({
            name: estate.name, lng: estate.lng, lat: estate.lat,
            buildingData: estate.buildingData.map(function (b) {
                return {id: b.id, name: b.name, lng: b.lng, lat: b.lat, unit: b.unit};
            })
        }));
    }

    window.setData = function (json) {
        var value;
        try { value = JSON.parse(json); } catch (e) { return; }
        if (!value || typeof value !== 'object') return;
        estate = {
            name: text(value.name), lng: text(value.lng), lat: text(value.lat),
            buildingData: (value.buildingData instanceof Array ? value.buildingData : []).map(function (b) {
                return {id: +b.id || 0, name: text(b.name), lng: text(b.lng), lat: text(b.lat), unit: text(b.unit),
                        sale: +b.sale || 0, lease: +b.lease || 0};
            })
        };
        fillTargets();
        if (!isNaN(parseFloat(estate.lng))) map.centreOn(+estate.lng, +estate.lat);
        info.textContent = estate.name;
        show();
    };

    document.getElementById('addBuilding').addEventListener('click', function () {
        estate.buildingData.push({id: 0, name: String(estate.buildingData.length + 1), lng: '', lat: '', unit: '1',
                                  sale: 0, lease: 0});
        fillTargets();
        target.value = String(estate.buildingData.length - 1);
    });

    map.onMove = show;
    map.onClick = function (x, y) {
        var p = map.toPlace(x, y);
        var lng = p.lng.toFixed(6), lat = p.lat.toFixed(6);
        var index = +target.value;
        if (index >= 0 && estate.buildingData[index]) {
            estate.buildingData[index].lng = lng;
            estate.buildingData[index].lat = lat;
        } else {
            estate.lng = lng;
            estate.lat = lat;
        }
        info.textContent = lng + ', ' + lat;
        show();
        answer();
    };
    show();
})();
