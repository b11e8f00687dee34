// A plain drawn map for the map pages: places given by lng/lat are drawn as
// circles on a canvas that can be dragged and zoomed. No outside tiles.
var DomoraMap = (function () {
    function Map(canvas, centre) {
        this.canvas = canvas;
        this.ctx = canvas.getContext('2d');
        this.lng = centre.lng;
        this.lat = centre.lat;
        this.scale = 4000;            // pixels per degree
        this.layers = [];
        this.onClick = null;
        this.onMove = null;
        var self = this, drag = null, moved = false;
        canvas.addEventListener('mousedown', function (e) {
            drag = {x: e.clientX, y: e.clientY, lng: self.lng, lat: self.lat};
            moved = false;
        });
        window.addEventListener('mousemove', function (e) {
            if (!drag) return;
            var dx = e.clientX - drag.x, dy = e.clientY - drag.y;
            if (Math.abs(dx) + Math.abs(dy) > 3) moved = true;
            self.lng = drag.lng - dx / self.scale;
            self.lat = drag.lat + dy / self.scale;
            self.draw();
        });
        window.addEventListener('mouseup', function (e) {
            if (!drag) return;
            drag = null;
            if (moved) {
                if (self.onMove) self.onMove();
            } else if (self.onClick) {
                var r = canvas.getBoundingClientRect();
                self.onClick(e.clientX - r.left, e.clientY - r.top);
            }
        });
        canvas.addEventListener('wheel', function (e) {
            e.preventDefault();
            self.zoom(e.deltaY < 0 ? 1.5 : 1 / 1.5);
        });
        window.addEventListener('resize', function () { self.fit(); });
        window.addEventListener('load', function () { self.fit(); });
        this.fit();
    }
    Map.prototype.fit = function () {
        this.canvas.width = this.canvas.clientWidth;
        this.canvas.height = this.canvas.clientHeight;
        this.draw();
    };
    Map.prototype.zoom = function (factor) {
        this.scale = Math.max(200, Math.min(2000000, this.scale * factor));
        this.draw();
        if (this.onMove) this.onMove();
    };
    Map.prototype.toScreen = function (lng, lat) {
        return {x: this.canvas.width / 2 + (lng - this.lng) * this.scale,
                y: this.canvas.height / 2 - (lat - this.lat) * this.scale};
    };
    Map.prototype.toPlace = function (x, y) {
        return {lng: this.lng + (x - this.canvas.width / 2) / this.scale,
                lat: this.lat - (y - this.canvas.height / 2) / this.scale};
    };
    Map.prototype.centreOn = function (lng, lat) {
        this.lng = lng; this.lat = lat; this.draw();
    };
    // Circles: [{lng, lat, label, sub, radius, colour, item}]
    Map.prototype.setCircles = function (circles) {
        this.circles = circles || [];
        var c = this.ctx;
        this.circles.forEach(function (it) { fitLabel(c, it); });
        this.draw();
    };
    // A name never runs past its circle: it is broken into as many lines as
    // make the smallest circle (one to three) and the circle grows to hold
    // them. Sets it.lines and it.labelWidth; the radius only ever grows.
    var labelFont = 'bold 12px sans-serif', lineHeight = 14, subHeight = 14;
    function fitLabel(c, it) {
        var text = String(it.label || ''), chars = Array.from ? Array.from(text) : text.split('');
        c.font = labelFont;
        var best = null;
        for (var n = 1; n <= Math.min(3, Math.max(1, chars.length)); ++n) {
            var lines = [], per = Math.ceil(chars.length / n), widest = 0;
            for (var k = 0; k < chars.length; k += per) lines.push(chars.slice(k, k + per).join(''));
            if (!lines.length) lines.push('');
            lines.forEach(function (line) { widest = Math.max(widest, c.measureText(line).width); });
            if (it.sub) {
                c.font = '11px sans-serif';
                widest = Math.max(widest, c.measureText(it.sub).width);
                c.font = labelFont;
            }
            var height = lines.length * lineHeight + (it.sub ? subHeight : 0);
            var needed = Math.ceil(Math.sqrt(widest * widest + height * height) / 2) + 3;
            if (!best || needed < best.needed) best = {lines: lines, widest: widest, height: height, needed: needed};
        }
        it.lines = best.lines;
        it.labelWidth = best.widest;
        it.labelHeight = best.height;
        it.radius = Math.max(it.radius || 0, best.needed);
    }
    Map.prototype.circleAt = function (x, y) {
        var list = this.circles || [], placed = this.placed();
        for (var i = list.length - 1; i >= 0; --i) {
            var dx = placed[i].x - x, dy = placed[i].y - y;
            if (dx * dx + dy * dy <= list[i].radius * list[i].radius) return list[i];
        }
        return null;
    };
    // Shows every place at once: centred on them and zoomed so that each
    // circle lies whole inside the view, no closer than the given zoom.
    Map.prototype.fitTo = function (places, maxScale) {
        var list = (places || []).filter(function (p) { return !isNaN(p.lng) && !isNaN(p.lat); });
        if (!list.length) return;
        var minLng = list[0].lng, maxLng = minLng, minLat = list[0].lat, maxLat = minLat, margin = 0;
        list.forEach(function (p) {
            minLng = Math.min(minLng, p.lng); maxLng = Math.max(maxLng, p.lng);
            minLat = Math.min(minLat, p.lat); maxLat = Math.max(maxLat, p.lat);
            margin = Math.max(margin, (p.radius || 0) + 6);
        });
        this.lng = (minLng + maxLng) / 2;
        this.lat = (minLat + maxLat) / 2;
        var w = Math.max(1, this.canvas.clientWidth - 2 * margin), h = Math.max(1, this.canvas.clientHeight - 2 * margin);
        var scale = maxScale || this.scale;
        if (maxLng > minLng) scale = Math.min(scale, w / (maxLng - minLng));
        if (maxLat > minLat) scale = Math.min(scale, h / (maxLat - minLat));
        this.scale = Math.max(200, scale);
        this.draw();
    };
    // Where each circle is drawn: at its place, except that circles which
    // would overlap are pushed apart (each by half the overlap, a few rounds),
    // and a circle whose place lies in the view is kept whole inside it.
    Map.prototype.placed = function () {
        var list = this.circles || [], w = this.canvas.width, h = this.canvas.height, points = [], i, j;
        for (i = 0; i < list.length; ++i) {
            var p = this.toScreen(list[i].lng, list[i].lat), r = list[i].radius || 0;
            points.push({x: p.x, y: p.y, r: r, inside: p.x >= 0 && p.y >= 0 && p.x <= w && p.y <= h});
        }
        function keepInside(q) {
            if (!q.inside) return;
            q.x = Math.max(q.r, Math.min(w - q.r, q.x));
            q.y = Math.max(q.r, Math.min(h - q.r, q.y));
        }
        points.forEach(keepInside);
        // Only circles in or near the view are pushed apart: the rest are not
        // drawn, and with thousands of estates every pair would take seconds.
        var near = [];
        for (i = 0; i < points.length; ++i) {
            var q = points[i], reach = 2 * q.r + 100;
            if (q.x > -reach && q.y > -reach && q.x < w + reach && q.y < h + reach) near.push(q);
        }
        for (var round = 0; round < 60; ++round) {
            var moved = false;
            for (i = 0; i < near.length; ++i) {
                for (j = i + 1; j < near.length; ++j) {
                    var a = near[i], b = near[j];
                    var dx = b.x - a.x, dy = b.y - a.y, d = Math.sqrt(dx * dx + dy * dy), least = a.r + b.r + 2;
                    if (d >= least) continue;
                    if (d < 0.01) {
                        // Same place: apart along a direction of their own.
                        var angle = j * 2.39996323;
                        dx = Math.cos(angle); dy = Math.sin(angle); d = 1; least += 1;
                    }
                    var push = (least - d) / 2 + 0.01, ux = dx / d, uy = dy / d;
                    a.x -= ux * push; a.y -= uy * push;
                    b.x += ux * push; b.y += uy * push;
                    keepInside(a); keepInside(b);
                    moved = true;
                }
            }
            if (!moved) break;
        }
        return points;
    };
    Map.prototype.draw = function () {
        if (this.canvas.width !== this.canvas.clientWidth || this.canvas.height !== this.canvas.clientHeight) {
            this.canvas.width = this.canvas.clientWidth;
            this.canvas.height = this.canvas.clientHeight;
        }
        var c = this.ctx, w = this.canvas.width, h = this.canvas.height;
        c.fillStyle = '#eef3e8';
        c.fillRect(0, 0, w, h);
        c.strokeStyle = '#d6e0cf';
        c.lineWidth = 1;
        var step = 0.01;
        while (step * this.scale < 60) step *= 5;
        while (step * this.scale > 300) step /= 5;
        var from = this.toPlace(0, h), to = this.toPlace(w, 0), v, p;
        for (v = Math.floor(from.lng / step) * step; v <= to.lng; v += step) {
            p = this.toScreen(v, 0);
            c.beginPath(); c.moveTo(p.x, 0); c.lineTo(p.x, h); c.stroke();
        }
        for (v = Math.floor(from.lat / step) * step; v <= to.lat; v += step) {
            p = this.toScreen(0, v);
            c.beginPath(); c.moveTo(0, p.y); c.lineTo(w, p.y); c.stroke();
        }
        var list = this.circles || [], placed = this.placed();
        c.textAlign = 'center';
        c.textBaseline = 'middle';
        for (var i = 0; i < list.length; ++i) {
            var it = list[i];
            p = placed[i];
            if (p.x < -it.radius || p.y < -it.radius || p.x > w + it.radius || p.y > h + it.radius) continue;
            c.beginPath();
            c.arc(p.x, p.y, it.radius, 0, Math.PI * 2);
            c.fillStyle = it.colour || 'rgba(12,145,235,0.85)';
            c.fill();
            c.fillStyle = '#fff';
            c.font = labelFont;
            var lines = it.lines || [it.label || ''];
            var top = p.y - (it.labelHeight || lineHeight) / 2 + lineHeight / 2;
            for (var k = 0; k < lines.length; ++k)
                c.fillText(lines[k], p.x, top + k * lineHeight);
            if (it.sub) {
                c.font = '11px sans-serif';
                c.fillText(it.sub, p.x, top + lines.length * lineHeight - lineHeight / 2 + subHeight / 2);
            }
        }
    };
    function queryValue(name) {
        var m = new RegExp('[?&]' + name + '=([^&]*)').exec(window.location.search);
        return m ? decodeURIComponent(m[1].replace(/\+/g, ' ')) : '';
    }
    function number(text, fallback) {
        var v = parseFloat(text);
        return isNaN(v) ? fallback : v;
    }
    function hasBridge() {
        return typeof window.bridge === 'object' && window.bridge !== null;
    }
    return {Map: Map, queryValue: queryValue, number: number, hasBridge: hasBridge};
})();
