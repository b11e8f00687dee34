// The smaller map pages: one script, the page's body names its kind.
(function () {
    var kind = document.body.getAttribute('data-kind');
    var q = DomoraMap.queryValue;
    var centre = {lng: DomoraMap.number(q('lng'), 121.47), lat: DomoraMap.number(q('lat'), 31.23)};
    var map = new DomoraMap.Map(document.getElementById('map'), centre);
    map.scale = 60000;
    var places = [], mark = null;
    var info = document.getElementById('info');

    function show() {
        var circles = places.map(function (p) {
            return {lng: +p.lng, lat: +p.lat, label: p.name || '', radius: 22, item: p,
                    colour: 'rgba(240,130,40,0.88)'};
        }).filter(function (c) { return !isNaN(c.lng) && !isNaN(c.lat); });
        if (mark) circles.push({lng: mark.lng, lat: mark.lat, label: '\u25cf', radius: 10, colour: '#e4393c'});
        map.setCircles(circles);
    }

    function listOf(text) {
        var value = text;
        if (typeof value === 'string') {
            try { value = JSON.parse(value); } catch (e) { return []; }
        }
        if (value && !(value instanceof Array)) value = value.children || value.building || value.data || [value];
        if (typeof value === 'string') return listOf(value);
        return value instanceof Array ? value : [];
    }

    // Called by the program with the places to draw.
    window.setData = function (text) {
        places = listOf(text);
        show();
        // All of them in view, no closer than the page's own zoom.
        map.fitTo(map.circles, 60000);
    };

    // Where the markers are drawn, for checking the layout:
    // {width, height, markers: [{x, y, r}]}.
    window.placedMarkers = function () {
        return JSON.stringify({width: map.canvas.width, height: map.canvas.height,
                               markers: map.placed().map(function (q) { return {x: q.x, y: q.y, r: q.r}; })});
    };

    map.onMove = show;
    map.onClick = function (x, y) {
        var hit = map.circleAt(x, y);
        var send = DomoraMap.hasBridge() ? window.bridge : null;
        if (kind === 'residence' && hit && hit.item && send) {
            send.backValueToExe(JSON.stringify(hit.item));
        } else if (kind === 'residencebig' && hit && hit.item && send) {
            send.big_annotate(JSON.stringify(hit.item));
        } else if (kind === 'annotated' || kind === 'addmark') {
            var p = map.toPlace(x, y);
            mark = {lng: +p.lng.toFixed(6), lat: +p.lat.toFixed(6)};
            if (info) info.textContent = mark.lng + ', ' + mark.lat;
            if (send) send.annotate(JSON.stringify(mark));
            show();
        }
    };

    if (kind === 'search') {
        places = [{name: q('name') || '', lng: centre.lng, lat: centre.lat}];
        if (info) info.textContent = [q('city'), q('name')].join(' ');
    }
    show();
})();
