// @vitest-environment page
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { PAGE_REGISTRY } from '../pageRegistry';
import { builtRoutesByArea } from './builtRoutes';
import { area, home, page, redirect } from './build';
import { ROUTE_TABLE } from './table';

const E2E_LIST = resolve(import.meta.dirname, '../../../../e2e/support/builtRoutes.json');

describe('built routes', () => {
  it('keeps built leaves and drops placeholders, redirects and the not-found page', () => {
    const table = [
      area('admin', 'frame', 'shell', [
        home('built-home', 'shell'),
        page('later', 'not-built', 'shell'),
        redirect('old', '/admin'),
        area('students', 'frame', 'shell', [
          page(':id', 'built-page', 'students'),
          page('*', 'not-found', 'shell'),
        ]),
      ]),
      area('teacher', 'frame', 'shell', [page('schedule', 'built-page', 'timetables')]),
    ];
    const registry = { frame: () => null, 'built-home': () => null, 'built-page': () => null };
    expect(builtRoutesByArea(table, registry)).toEqual({
      admin: ['/admin', '/admin/students/:id'],
      teacher: ['/teacher/schedule'],
      'non-teaching-staff': [],
    });
  });

  // The real-window pass opens the list it reads from its own folder: a page built later must
  // join it, or the pass would never look at it.
  it('is the list the real-window pass opens', () => {
    const passList = JSON.parse(readFileSync(E2E_LIST, 'utf8')) as unknown;
    expect(passList).toEqual(builtRoutesByArea(ROUTE_TABLE, PAGE_REGISTRY));
  });
});
