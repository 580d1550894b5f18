#!/usr/bin/env node
// Checks .glb files with the glTF validator library and prints each problem found.
// Usage: node tools/validate_models.js FILE_OR_FOLDER...
// Exit status: 0 when no file has an error, 1 when one has, 77 when the library is not
// installed (scripts/setup.sh puts it in tools/node_modules when npm is present).
'use strict';
const fs = require('fs');
const path = require('path');

let validator;
try {
    validator = require(path.join(__dirname, 'node_modules', 'gltf-validator'));
} catch (e) {
    console.log('validate_models: gltf-validator is not installed; run scripts/setup.sh');
    process.exit(77);
}

function glb_files(p) {
    if (fs.statSync(p).isDirectory())
        return fs.readdirSync(p).sort().flatMap((n) => glb_files(path.join(p, n)));
    return p.endsWith('.glb') ? [p] : [];
}

async function main() {
    const files = process.argv.slice(2).flatMap(glb_files);
    if (files.length === 0) {
        console.log('validate_models: no .glb files given');
        return 1;
    }
    let failed = 0;
    for (const file of files) {
        const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
            uri: path.basename(file),
            maxIssues: 200,
            // Everything ships inside the .glb: a reference to another file is itself a fault.
            externalResourceFunction: (uri) => Promise.reject(new Error('external ' + uri)),
        });
        const issues = report.issues;
        for (const m of issues.messages) {
            if (m.severity <= 1)
                console.log(`${file}: ${m.severity === 0 ? 'error' : 'warning'} ${m.code} ` +
                            `${m.pointer || ''} ${m.message}`);
        }
        console.log(`${file}: ${issues.numErrors} errors, ${issues.numWarnings} warnings`);
        if (issues.numErrors > 0)
            failed++;
    }
    console.log(`validate_models: ${files.length} files, ${failed} with errors`);
    return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => {
    console.log('validate_models: ' + e);
    process.exit(1);
});
