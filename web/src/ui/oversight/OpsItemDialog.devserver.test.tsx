// @vitest-environment page
import { cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, until } from '@test/support/serverPageWorld';
import { OpsItemDialog } from './OpsItemDialog';
import { powerCutItem } from '@test/support/opsItems';
import type { OpsItem } from './opsItemTypes';

const suite = devserverSuite();
afterEach(() => cleanup());

const ITEM = '80000000000000000000000b';

const openItem = powerCutItem(ITEM);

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
