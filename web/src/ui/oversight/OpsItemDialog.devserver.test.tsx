// @vitest-environment page
import { cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, until } from '@test/support/serverPageWorld';
import { OpsItemDialog } from './OpsItemDialog';
import type { OpsItem } from './opsItemTypes';

const suite = devserverSuite();
afterEach(() => cleanup());

const ITEM = '80000000000000000000000b';

const openItem: OpsItem = {
  id: ITEM,
  kind: 'POWER_CUT',
  kindLabel: 'Power cut',
  group: 'OPERATIONS',
  title: 'Power cut in the exam hall',
  detail: null,
  count: null,
  subjectLabel: null,
  day: null,
  target: { kind: 'MAINTENANCE', id: null },
  owner: { id: null, name: 'Admin', isAdmin: true },
  ownerSetByHand: false,
  dueAt: null,
  dueSetByHand: false,
  overdue: false,
  status: 'OPEN',
  escalationLevel: 0,
  escalationPath: [],
  fixedWhen: null,
  canMarkDone: true,
  firstDetectedAt: null,
  resolvedAt: null,
  resolvedHow: null,
  closedByName: null,
  history: [],
};

describe('an item opened by the admin', { timeout: 120_000 }, () => {
  it('is marked in progress and back on the server', async () => {
    const s = await suite.server.seed({});
    await suite.server.control('POST', '/seed', {
      schoolId: s.school.id,
      records: {
        ops_items: [
          {
            id: ITEM,
            kind: 'POWER_CUT',
            status: 'OPEN',
            target: { kind: 'MAINTENANCE', id: null },
          },
        ],
      },
    });
    const changed: OpsItem[] = [];
    mountServerPage(
      suite,
      s.school.token,
      <OpsItemDialog
        item={openItem}
        mode="admin"
        onClose={() => undefined}
        onChanged={(item) => changed.push(item)}
      />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Mark in progress' }));
    await until(() => screen.queryByRole('button', { name: 'Mark not started' }) !== null);
    expect(changed.at(-1)?.status).toBe('IN_PROGRESS');
    fireEvent.click(screen.getByRole('button', { name: 'Mark not started' }));
    await until(() => changed.at(-1)?.status === 'OPEN');
  });
});
