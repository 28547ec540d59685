#pragma once
// The article viewer: one data segment under the article header screen.
