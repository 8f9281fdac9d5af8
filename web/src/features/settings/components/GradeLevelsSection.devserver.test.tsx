// @vitest-environment page
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { GradeLevelsSection } from './GradeLevelsSection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };

async function open(classes: Record<string, unknown>[] = []) {
  if (classes.length > 0)
    await ctx.server.control('POST', '/seed', {
      schoolId: ctx.seeded.school.id,
      records: { classes },
    });
  const world = settingsWorld({
    handle: ctx.client(),
    school: { id: ctx.seeded.school.id, name: 'Hill Top School', email: 'admin@school.test' },
  });
  world.show(<GradeLevelsSection />);
  return world;
}

const select = (className: string) =>
  screen.getByLabelText(`${className} grade level`) as HTMLSelectElement;
const selectedText = (className: string) => {
  const s = select(className);
  return s.options[s.selectedIndex].text;
};

describe('grade levels card', { timeout: 60_000 }, () => {
  it('starts uncorrected classes at automatic and saves one entry per class', async () => {
    const world = await open([
      { name: 'Basic 4', classNum: 0, status: 'ACTIVE' },
      { name: 'JSS 1', classNum: 1, status: 'ACTIVE', gradeLevel: 8 },
    ]);
    await screen.findByLabelText('Basic 4 grade level', {}, LONG);
    expect(selectedText('Basic 4')).toBe('Automatic (Grade 4)');
    expect(selectedText('JSS 1')).toBe('Grade 8');
    fireEvent.change(select('JSS 1'), { target: { value: '0' } });
    expect(selectedText('JSS 1')).toBe('Early years');
    fireEvent.click(screen.getByRole('button', { name: 'Save grade levels' }));
    await waitFor(
      () => expect(world.toasts).toContainEqual(['success', 'Grade levels saved.']),
      LONG,
    );
    const [sent] = await ctx.server.requests('SetSchoolGradeLevels');
    expect(sent.variables).toEqual({ levels: [null, 0] });
    expect(selectedText('JSS 1')).toBe('Early years');
    expect(selectedText('Basic 4')).toBe('Automatic (Grade 4)');
  });

  it('tells a school without classes', async () => {
    await open();
    expect(
      await screen.findByText('Your school has no classes set up yet.', {}, LONG),
    ).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Save grade levels' })).toBeNull();
  });

  it('reports a refused save and keeps the form', async () => {
    const world = await open([{ name: 'Basic 1', classNum: 0, status: 'ACTIVE' }]);
    await screen.findByLabelText('Basic 1 grade level', {}, LONG);
    await ctx.server.control('POST', '/fail', {
      operation: 'SetSchoolGradeLevels',
      code: 'BAD_USER_INPUT',
      message: 'Classes changed meanwhile.',
    });
    fireEvent.change(select('Basic 1'), { target: { value: '2' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save grade levels' }));
    await waitFor(
      () => expect(world.toasts).toContainEqual(['error', 'Classes changed meanwhile.']),
      LONG,
    );
    expect(selectedText('Basic 1')).toBe('Grade 2');
  });
});
