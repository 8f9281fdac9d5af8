import { VIEW_DEFINITIONS, type ViewName } from './views';

// A view that must carry its current definition into files made by earlier releases is dropped
// and created again at every open; CREATE VIEW IF NOT EXISTS would keep the old text.
export function replaceView(name: ViewName): string {
  return `DROP VIEW IF EXISTS ${name};\nCREATE VIEW ${name} AS ${VIEW_DEFINITIONS[name]};\n`;
}

export function createViewIfMissing(name: ViewName): string {
  return `CREATE VIEW IF NOT EXISTS ${name} AS ${VIEW_DEFINITIONS[name]};\n`;
}
