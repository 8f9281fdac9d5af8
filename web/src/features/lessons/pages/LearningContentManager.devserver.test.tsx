// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// "Learning Centre Content" against the devserver, for the administrator and for a teacher.
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, test } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { LearningContentManager } from './LearningContentManager';

const suite = devserverSuite();
afterEach(() => cleanup());

async function school() {
  const seeded = await suite.server.seed({
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
  });
  const [ada] = seeded.teachers;
  /** Content written straight into the server, oldest first (the list shows newest first). */
  const content = async (rows: Record<string, unknown>[]) => {
    const out = await suite.server.control<{ records: { learning_content: string[] } }>(
      'POST',
      '/seed',
      {
        schoolId: seeded.school.id,
        records: {
          learning_content: rows.map((r) => ({
            type: 'FACT',
            authorId: ada.id,
            isPublished: false,
            reviewStatus: null,
            tags: [],
            items: [],
            ...r,
          })),
        },
      },
    );
    return out.records.learning_content;
  };
  return { admin: seeded.school.token, ada, content };
}

const cards = () => within(screen.getByRole('list', { name: 'Learning content' }));
const card = (title: string) => within(screen.getByRole('listitem', { name: title }));
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;

describe('learning content list', { timeout: 120_000 }, () => {
  test('loads 20 at a time and stops offering more at the end', async () => {
    const s = await school();
    await s.content(Array.from({ length: 45 }, (_, i) => ({ title: `Fact ${i + 1}` })));
    mountServerPage(suite, s.admin, <LearningContentManager />);
    await screen.findByText('Fact 45');
    expect(cards().getAllByRole('listitem')).toHaveLength(20);
    fireEvent.click(button('Load more'));
    await until(() => cards().queryAllByRole('listitem').length === 40);
    fireEvent.click(button('Load more'));
    await until(() => cards().queryAllByRole('listitem').length === 45);
    expect(screen.queryByRole('button', { name: 'Load more' })).toBeNull();
    expect(screen.getByText('Fact 1')).toBeTruthy();
  });

  test('shows each card’s use and range, and the empty review tab', async () => {
    const s = await school();
    await s.content([
      {
        title: 'Sea life',
        type: 'BOOK',
        gradeFrom: 0,
        gradeTo: 6,
        category: 'science',
        viewCount: 1,
        likeCount: 4,
        averageRating: 4.25,
        isPublished: true,
      },
    ]);
    mountServerPage(suite, s.admin, <LearningContentManager />);
    await screen.findByText('Sea life');
    await until(shows('By Ada Obi · Early years to grade 6 · Science · 1 view · 4 likes · ★ 4.3'));
    expect(card('Sea life').getByText('Published')).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: 'Awaiting approval' }));
    await screen.findByText('Nothing is waiting for approval.');
  });
});

describe('reviewing and submitting', { timeout: 120_000 }, () => {
  test('the administrator sends pending content back only with a note', async () => {
    const s = await school();
    const [id] = await s.content([{ title: 'Volcanoes', reviewStatus: 'PENDING' }]);
    const channel = mountServerPage(suite, s.admin, <LearningContentManager />);
    fireEvent.click(await screen.findByRole('tab', { name: 'Awaiting approval' }));
    await until(() => screen.queryByRole('button', { name: 'Send back' }) !== null);
    expect(card('Volcanoes').getByText('Awaiting approval')).toBeTruthy();
    expect(card('Volcanoes').getByRole('button', { name: 'Publish' })).toBeTruthy();
    fireEvent.click(card('Volcanoes').getByRole('button', { name: 'Send back' }));
    const dialog = within(await screen.findByRole('dialog', { name: 'Send back “Volcanoes”' }));
    const send = dialog.getByRole('button', { name: 'Send back' }) as HTMLButtonElement;
    const note = dialog.getByLabelText('Tell the author what to change');
    fireEvent.change(note, { target: { value: '   ' } });
    expect(send.disabled).toBe(true);
    fireEvent.change(note, { target: { value: ' Add a picture ' } });
    expect(send.disabled).toBe(false);
    fireEvent.click(send);
    await until(() => channel.messages.includes('success: Sent back to the author.'));
    await screen.findByText('Nothing is waiting for approval.');
    expect((await suite.server.requests('RejectLearningContent'))[0].variables).toEqual({
      id,
      note: 'Add a picture',
    });
  });

  test('a teacher sees the admin’s note and submits again', async () => {
    const s = await school();
    await s.content([
      { title: 'Tides', reviewStatus: 'REJECTED', reviewNote: 'Name the Moon' },
      { title: 'Waiting', reviewStatus: 'PENDING' },
      { title: 'Live', isPublished: true },
    ]);
    const channel = mountServerPage(suite, s.ada.token, <LearningContentManager asTeacher />);
    await screen.findByText('Tides');
    expect(screen.queryByRole('tab')).toBeNull();
    expect(card('Tides').getByText("Admin's note: Name the Moon")).toBeTruthy();
    expect(card('Waiting').queryByRole('button', { name: 'Submit for approval' })).toBeNull();
    expect(card('Waiting').queryByRole('button', { name: 'Take down' })).toBeNull();
    expect(card('Live').getByRole('button', { name: 'Take down' })).toBeTruthy();
    expect(card('Live').queryByRole('button', { name: 'Submit for approval' })).toBeNull();
    fireEvent.click(card('Tides').getByRole('button', { name: 'Submit for approval' }));
    await until(() => channel.messages.includes('success: Sent to the admin for approval.'));
    await until(() => card('Tides').queryByText('Awaiting approval') !== null);
    expect(card('Tides').queryByText(/Admin's note/)).toBeNull();
  });

  test('a teacher’s save of published content waits for approval again', async () => {
    const s = await school();
    await s.content([{ title: 'Comets', isPublished: true, tags: ['space'] }]);
    const channel = mountServerPage(suite, s.ada.token, <LearningContentManager asTeacher />);
    await screen.findByText('Comets');
    fireEvent.click(card('Comets').getByRole('button', { name: 'Edit' }));
    const form = within(await screen.findByRole('dialog', { name: 'Edit Content' }));
    expect(
      form.getByText(
        'This is published. Saving changes takes it down until the admin approves it again.',
      ),
    ).toBeTruthy();
    fireEvent.change(form.getByLabelText('Title *'), { target: { value: 'Comets and tails' } });
    fireEvent.click(form.getByRole('button', { name: 'Save Changes' }));
    await until(() =>
      channel.messages.includes("success: Saved. It's waiting for the admin's approval again."),
    );
    await screen.findByText('Comets and tails');
    expect(card('Comets and tails').getByText('Awaiting approval')).toBeTruthy();
  });

  test('a refused action shows the server’s message and keeps the list', async () => {
    const s = await school();
    const [id] = await s.content([{ title: 'Stars' }]);
    const channel = mountServerPage(suite, s.ada.token, <LearningContentManager asTeacher />);
    await screen.findByText('Stars');
    // The administrator publishes it meanwhile, on another computer.
    await suite.server.control('POST', '/edit', {
      store: 'learning_content',
      id,
      set: { isPublished: true },
    });
    fireEvent.click(card('Stars').getByRole('button', { name: 'Submit for approval' }));
    await until(() => channel.messages.includes('error: This content is published already.'));
    // Not read again after a failure: the card stays as it was, ready for another try.
    expect(card('Stars').getByText('Draft')).toBeTruthy();
    expect(
      (card('Stars').getByRole('button', { name: 'Submit for approval' }) as HTMLButtonElement)
        .disabled,
    ).toBe(false);
    expect(await suite.server.requests('MyLearningContent')).toHaveLength(1);
  });
});

describe('the content form', { timeout: 120_000 }, () => {
  const fill = (label: string, value: string) =>
    fireEvent.change(screen.getByLabelText(label), { target: { value } });

  test('writes a fact with the input trimmed and the grade range checked', async () => {
    const s = await school();
    const channel = mountServerPage(suite, s.ada.token, <LearningContentManager asTeacher />);
    await screen.findByText('No content yet — create your first piece.');
    fireEvent.click(button('New Content'));
    await screen.findByRole('dialog', { name: 'New Learning Content' });
    const save = button('Save as draft');
    expect(save.disabled).toBe(true);
    fill('Title *', '  Octopuses Have Three Hearts ');
    fill('From grade', '8');
    fill('To grade', '5');
    expect(screen.getByRole('alert').textContent).toBe(
      "'From grade' must not be above 'To grade'.",
    );
    expect(save.disabled).toBe(true);
    fill('From grade', '3');
    expect(shows('Grade 3 to grade 5. Grades are the same in every education system')()).toBe(true);
    fill('Tags (comma-separated)', ' marine biology, ,ocean ');
    fill('Duration', '   ');
    fireEvent.click(save);
    await until(() =>
      channel.messages.includes("success: Saved as a draft. Submit it when it's ready."),
    );
    const [sent] = await suite.server.requests('CreateLearningContent');
    expect((sent.variables as any).input).toEqual({
      type: 'FACT',
      title: 'Octopuses Have Three Hearts',
      gradeFrom: 3,
      gradeTo: 5,
      tags: ['marine biology', 'ocean'],
    });
    expect(await screen.findByText('Octopuses Have Three Hearts')).toBeTruthy();
    expect(card('Octopuses Have Three Hearts').getByText('Draft')).toBeTruthy();
  });

  test('a module needs items, keeps their order and is full at 50', async () => {
    const s = await school();
    const ids = await s.content([
      { title: 'Unready fact' },
      ...Array.from({ length: 52 }, (_, i) => ({ title: `Item ${i + 1}`, isPublished: true })),
    ]);
    mountServerPage(suite, s.ada.token, <LearningContentManager asTeacher />);
    await screen.findByText('Item 52');
    fireEvent.click(button('New Content'));
    await screen.findByRole('dialog', { name: 'New Learning Content' });
    fill('Type *', 'MODULE');
    fill('Title *', 'The sea');
    const save = button('Save as draft');
    expect(save.disabled).toBe(true);
    expect(save.title).toBe('Add at least one item to the module');
    expect(screen.getByText('Nothing yet. Add items from the list below.')).toBeTruthy();
    fill('Find items to add', 'unready');
    fireEvent.click(await screen.findByRole('button', { name: 'Add Unready fact' }));
    fill('Find items to add', 'Item 52');
    fireEvent.click(await screen.findByRole('button', { name: 'Add Item 52' }));
    const items = within(screen.getByRole('list', { name: 'Items in this module' }));
    expect(items.getByText(" · not published yet, students won't see it", { exact: false }));
    expect((button('Move Unready fact up') as HTMLButtonElement).disabled).toBe(true);
    expect((button('Move Item 52 down') as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(button('Move Item 52 up'));
    expect(save.disabled).toBe(false);
    expect(save.title).toBe('');
    fireEvent.click(save);
    await until(async () => (await suite.server.requests('CreateLearningContent')).length === 1);
    const [sent] = await suite.server.requests('CreateLearningContent');
    expect((sent.variables as any).input.items).toEqual([ids[52], ids[0]]);

    // A module of 50: the search still lists, but nothing more can be added.
    await act(async () => {
      await s.content([{ title: 'Full module', type: 'MODULE', items: ids.slice(1, 51) }]);
    });
    cleanup();
    mountServerPage(suite, s.ada.token, <LearningContentManager asTeacher />);
    await screen.findByText('Full module');
    fireEvent.click(card('Full module').getByRole('button', { name: 'Edit' }));
    await screen.findByText('Items in this module (50)');
    const adds = await screen.findAllByRole('button', { name: /^Add / });
    expect(adds.length).toBeGreaterThan(0);
    expect(adds.length).toBeLessThanOrEqual(8);
    expect(adds.every((b) => (b as HTMLButtonElement).disabled)).toBe(true);
  });
});
