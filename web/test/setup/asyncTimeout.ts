import { configure } from '@testing-library/dom';

// `findBy…` and `waitFor` give up after one second by default. A loaded machine (a CI
// runner, several suites at once) can take longer than that to render a page fed by the
// devserver; the ceiling costs nothing when the awaited text comes sooner.
configure({ asyncUtilTimeout: 10_000 });
