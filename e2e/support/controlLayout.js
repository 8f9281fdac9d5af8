// What a screen's controls show at the window's size that a user must not meet, read in the page
// and pushed onto its `layout` list: a tab scrolled out of its bar, a table's last column out of
// sight, a column header broken onto more lines than a deliberate two, a button of another
// height than the field it stands beside in a row, a short button label or a small row of
// buttons (a table row's among them) broken onto two lines, a symbol asked for in an emoji form
// no font draws, and a section's page drawn against the edge of its pane.
const MEASURES = `
  const rectOf = (element) => {
    const rect = element.getBoundingClientRect();
    return rect.width > 0 && rect.height > 0 && getComputedStyle(element).visibility !== 'hidden'
      ? rect
      : null;
  };
  const named = (element) =>
    (element.innerText || element.getAttribute('aria-label') || element.tagName.toLowerCase())
      .trim()
      .replace(/\\s+/g, ' ')
      .slice(0, 40);
  // The lines a box's text is drawn on. Texts of two sizes on one line start a few pixels apart;
  // a new line starts a line lower.
  const textLines = (box) => {
    const tops = [];
    const texts = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
    for (let node = texts.nextNode(); node; node = texts.nextNode()) {
      if (!node.data.trim()) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const rect of range.getClientRects()) if (rect.width > 0) tops.push(rect.top);
    }
    return tops.sort((a, b) => a - b).filter((top, i, all) => i === 0 || top - all[i - 1] > 6).length;
  };
`;

const CONTROLS_IN_PLACE = `
  // Every tab of a bar is in sight: one that a clipped bar has scrolled away cannot be found.
  for (const tab of document.querySelectorAll('[role="tab"], nav a')) {
    const at = rectOf(tab);
    if (!at) continue;
    for (let bar = tab.parentElement; bar && bar !== document.body; bar = bar.parentElement) {
      if (!/auto|scroll|hidden|clip/.test(getComputedStyle(bar).overflowX)) continue;
      const left = bar.getBoundingClientRect().left + bar.clientLeft;
      if (at.left < left - 1 || at.right > left + bar.clientWidth + 1) {
        layout.push('the tab "' + named(tab) + '" is out of view');
      }
      break;
    }
  }

  // A table's last column can be seen: not cut off by a box that hides its overflow, nor past
  // the window's right edge, nor scrolled away in a box that shows no scrollbar to bring it back
  // (a scroll box whose bar takes no room draws none until the pointer finds it).
  for (const table of document.querySelectorAll('table')) {
    const row = table.rows[0];
    const last = row?.cells[row.cells.length - 1];
    const at = last && rectOf(last);
    if (!at || !rectOf(table)) continue;
    let right = at.right;
    let fault = null;
    for (let box = table.parentElement; box && box !== document.documentElement && !fault; box = box.parentElement) {
      const style = getComputedStyle(box);
      const overflow = style.overflowX;
      if (overflow === 'visible') continue;
      const edge = box.getBoundingClientRect().left + box.clientLeft + box.clientWidth;
      if (right <= edge + 1) continue;
      if (/hidden|clip/.test(overflow)) {
        fault = 'is cut off by a box that hides its overflow';
      } else if (box.offsetHeight - box.clientHeight - box.clientTop - parseFloat(style.borderBottomWidth) < 1) {
        fault = 'is scrolled out of a box that shows no scrollbar';
      } else {
        // Its own scrollbar brings the column into view: the box itself must be in sight.
        right = edge;
      }
    }
    if (!fault && right > window.innerWidth + 1) fault = "is past the window's right edge";
    if (fault) layout.push('the last column "' + named(last) + '" of a table ' + fault);
  }

  // A table in a box that scrolls it sideways is whole in height: its last row is not under the
  // box's scrollbar, nor left to a second, upright bar of its own.
  for (const table of document.querySelectorAll('table')) {
    const box = table.parentElement;
    if (!box || !rectOf(table) || !/auto|scroll/.test(getComputedStyle(box).overflowX)) continue;
    if (box.scrollHeight > box.clientHeight + 1) {
      const rows = table.rows;
      layout.push('the last row "' + named(rows[rows.length - 1].cells[0]) + '" of a table is under its scrollbar');
    }
  }

  // A column header reads on one line, or on two when it carries a note under its name.
  for (const head of document.querySelectorAll('th')) {
    if (!rectOf(head)) continue;
    const lines = textLines(head);
    if (lines > 2) layout.push('the column header "' + named(head) + '" takes ' + lines + ' lines');
  }

  // A button beside a drop-down or a text box in one row is as high as it.
  const fields = [
    ...document.querySelectorAll(
      'select, input:not([type=checkbox]):not([type=radio]):not([type=range]):not([type=file]):not([type=color]):not([type=hidden])',
    ),
  ]
    .map((field) => ({ field, at: rectOf(field) }))
    .filter(({ at }) => at);
  const levelsUp = (element, ancestor) => {
    let n = 0;
    for (let up = element; up && up !== ancestor; up = up.parentElement) n++;
    return n;
  };
  // The row both stand in: a flex row or a grid holding the button (or its wrapper) and the
  // field (or the labelled field around it).
  const inOneRow = (button, field) => {
    let row = button.parentElement;
    while (row && !row.contains(field)) row = row.parentElement;
    if (!row || levelsUp(button, row) > 2 || levelsUp(field, row) > 3) return false;
    const style = getComputedStyle(row);
    return /grid/.test(style.display) || (/flex/.test(style.display) && /^row/.test(style.flexDirection));
  };
  for (const button of document.querySelectorAll('button')) {
    const at = rectOf(button);
    // A pill is a chip, a choice of its own kind, not one of the row's controls.
    if (!at || parseFloat(getComputedStyle(button).borderTopLeftRadius) >= at.height / 2 - 1) continue;
    const beside = fields.find(({ field, at: box }) => {
      // A button drawn inside its field (a calendar, a clear) is part of the field.
      if (at.left >= box.left && at.right <= box.right && at.top >= box.top && at.bottom <= box.bottom) return false;
      const gap = Math.max(box.left - at.right, at.left - box.right);
      const shared = Math.min(at.bottom, box.bottom) - Math.max(at.top, box.top);
      return gap >= 0 && gap <= 48 && shared >= 0.8 * Math.min(at.height, box.height) &&
        inOneRow(button, field) && Math.abs(at.height - box.height) > 2;
    });
    if (beside) {
      layout.push('the button "' + named(button) + '" is ' + Math.round(at.height) + ' px high beside a ' +
        Math.round(beside.at.height) + ' px field');
    }
  }

  // A command's short label reads on one line. A list's items (the section menus) may wrap, and
  // so may a tile, which lays out its figure and words one under the other; a table's cell is
  // measured by the table's checks.
  const isCommand = (button) => {
    if (button.closest('nav, td, th, [role="tablist"], [role="menu"], [role="listbox"]')) return false;
    const style = getComputedStyle(button);
    return /inline|flex/.test(style.display) && !/column/.test(style.flexDirection) && rectOf(button);
  };
  for (const button of document.querySelectorAll('button')) {
    const label = (button.innerText || '').trim();
    if (!label || label.length > 24 || label.split(/\s+/).length > 3 || !isCommand(button)) continue;
    const lines = textLines(button);
    if (lines > 1) layout.push('the button "' + named(button) + '" takes ' + lines + ' lines');
  }

  // A small group of commands side by side stays on one line: none drops below the others. A
  // table row's buttons are such a group too: its action cell keeps them on one line.
  const isGroupCommand = (button) => {
    if (button.closest('nav, th, [role="tablist"], [role="menu"], [role="listbox"]')) return false;
    const style = getComputedStyle(button);
    return /inline|flex/.test(style.display) && !/column/.test(style.flexDirection) && rectOf(button);
  };
  for (const group of document.querySelectorAll('*')) {
    const kids = [...group.children];
    if (kids.length < 2 || kids.length > 5 || !kids.every((kid) => kid.tagName === 'BUTTON' && isGroupCommand(kid))) continue;
    const style = getComputedStyle(group);
    if (!/flex/.test(style.display) || !/^row/.test(style.flexDirection) || style.flexWrap === 'nowrap') continue;
    const first = kids[0].getBoundingClientRect().top;
    const dropped = kids.find((kid) => kid.getBoundingClientRect().top > first + 4);
    if (dropped) layout.push('the button "' + named(dropped) + '" drops below the others of its row');
  }

  // A symbol asked for in its coloured emoji form (U+FE0F after it) has no font on the desktop,
  // which draws a bar in its place; its plain form the bundled emoji font draws.
  const emojiForms = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = emojiForms.nextNode(); node; node = emojiForms.nextNode()) {
    if (!node.data.includes('\uFE0F') || !rectOf(node.parentElement)) continue;
    layout.push('"' + node.data.trim().slice(0, 40) + '" asks for an emoji form no font draws');
  }

  // A section's page keeps a margin inside its pane: nothing it shows meets the pane's edges.
  for (const pane of document.querySelectorAll('[data-section-page]')) {
    const box = pane.getBoundingClientRect();
    const left = box.left + pane.clientLeft;
    const right = left + pane.clientWidth;
    const MARGIN = 8;
    const touches = (at) => at.left < left + MARGIN || at.right > right - MARGIN;
    let fault = null;
    // What a box inside the page scrolls or clips is measured by that box.
    const inScroller = (element) => {
      for (let at = element; at && at !== pane; at = at.parentElement) {
        if (getComputedStyle(at).overflowX !== 'visible') return true;
      }
      return false;
    };
    const apart = '[role="tablist"], [role="dialog"], [aria-modal="true"]';
    const texts = document.createTreeWalker(pane, NodeFilter.SHOW_TEXT);
    for (let node = texts.nextNode(); node && !fault; node = texts.nextNode()) {
      if (!node.data.trim() || node.parentElement.closest(apart) || inScroller(node.parentElement)) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const rect of range.getClientRects()) {
        if (rect.width > 0 && touches(rect)) fault = node.data.trim();
      }
    }
    for (const element of pane.querySelectorAll('input, select, textarea, button, table, [class]')) {
      if (fault) break;
      if (element.closest(apart) || inScroller(element.parentElement)) continue;
      const style = getComputedStyle(element);
      const drawn = parseFloat(style.borderLeftWidth) > 0 || /input|select|textarea|button|table/i.test(element.tagName);
      const at = drawn && !/fixed|absolute/.test(style.position) && rectOf(element);
      if (at && touches(at)) fault = named(element);
    }
    if (fault) layout.push('"' + fault.slice(0, 40) + '" meets the edge of its pane');
  }
`;

/** The checks for the screen pass's reading script, which holds a `layout` list of faults. */
export const CONTROL_LAYOUT = MEASURES + CONTROLS_IN_PLACE;

/** The screen's control faults now, one line each. */
export async function controlLayoutFaults(driver) {
  return driver.executeScript(`const layout = []; ${CONTROL_LAYOUT} return layout;`);
}
